"""`cpack -G DEB` on the build, then the package: its control fields, Depends covering every library
the program links, nothing run at install or removal, xz compression, the changelog's version, what
lintian says of it, and every check of the installed tree on the package unpacked with dpkg-deb."""
import glob
import io
import os
import re
import subprocess
import sys
import tarfile
import tempfile

from installed_tree import PREFIX, changelog_version, check_tree, must_run, run

# The one tag the package's own overrides silence: the studio distributes it, so its first version
# closes no bug of Debian's.
OVERRIDDEN = {"initial-upload-closes-no-bugs"}


def control_field(deb, name):
    return run("dpkg-deb", "-f", deb, name).stdout.strip()


def linked_libraries(program):
    """{run-time name: path} of the shared libraries the program links, as the loader finds them here."""
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*?)\]", run("readelf", "-d", program).stdout)
    found = dict(re.findall(r"^\s*(\S+) => (/\S+)", run("ldd", program).stdout, re.M))
    assert needed and set(needed) <= set(found), (needed, found)
    return {soname: found[soname] for soname in needed}


def owning_package(soname, path):
    """The installed package that holds the library (of this architecture: the folder is matched too)."""
    result = run("dpkg-query", "-S", f"*/{os.path.basename(os.path.dirname(path))}/{soname}")
    assert result.returncode == 0, f"no package holds {path}: {result.stderr}"
    owners = {line.split(":")[0] for line in result.stdout.splitlines()}
    assert len(owners) == 1, (soname, owners)
    return owners.pop()


def check_control(deb, root):
    assert control_field(deb, "Package") == "dravelock"
    assert control_field(deb, "Section") == "games"
    assert control_field(deb, "Version").startswith("2.0")
    assert control_field(deb, "Description").startswith("mine-clearing puzzle game\n")
    depends = {re.split(r"[ (]", item.strip())[0] for item in control_field(deb, "Depends").split(",")}
    program = os.path.join(root, PREFIX, "lib", "dravelock", "dravelock")
    assert "not stripped" not in must_run("file", "-b", program).stdout
    owners = {soname: owning_package(soname, path) for soname, path in linked_libraries(program).items()}
    missing = {soname: owner for soname, owner in owners.items() if owner not in depends}
    assert not missing, f"Depends lacks {missing}: {depends}"
    # No maintainer scripts: installing and removing only place and take away the package's own files,
    # so a player's files in their home folder are never touched.
    control = subprocess.run(["dpkg-deb", "--ctrl-tarfile", deb], capture_output=True, timeout=60).stdout
    members = {os.path.normpath(name) for name in tarfile.open(fileobj=io.BytesIO(control)).getnames()} - {"."}
    assert members <= {"control", "md5sums"}, members
    # The files compressed as Debian's games are (CPack always packs the small control part with gzip).
    archive_members = must_run("ar", "t", deb).stdout.split()
    assert archive_members == ["debian-binary", "control.tar.gz", "data.tar.xz"], archive_members
    assert changelog_version(root) == control_field(deb, "Version")


def check_lintian(deb):
    """No tag at all, down to the pedantic and informational ones, but those the package overrides,
    which must still be raised (an override that matches nothing would be stale)."""
    result = run("lintian", "--pedantic", "--info", "--show-overrides", deb, timeout=280)
    report = result.stdout + result.stderr
    assert result.returncode == 0, report
    tags = set(re.findall(r"^([A-Z]): dravelock(?: binary)?: (\S+)", result.stdout, re.M))
    assert tags == {("O", tag) for tag in OVERRIDDEN}, report


def main(build):
    with tempfile.TemporaryDirectory(prefix="dravelock-deb-") as scratch:
        must_run("cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", scratch,
                 timeout=300)
        debs = glob.glob(os.path.join(scratch, "dravelock_*.deb"))
        assert len(debs) == 1, os.listdir(scratch)
        root = os.path.join(scratch, "root")
        must_run("dpkg-deb", "-x", debs[0], root)
        check_control(debs[0], root)
        check_lintian(debs[0])
        check_tree(root)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
