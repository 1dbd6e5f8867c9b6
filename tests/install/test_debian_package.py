"""`cpack -G DEB` on the build, then the package: its control fields, Depends covering every library
the program links, nothing run at install or removal, xz compression, the changelog's version, what
lintian says of it, and every check of the installed tree on the package unpacked with dpkg-deb.
Made twice with one SOURCE_DATE_EPOCH, into two folders and seconds apart, it is the same bytes,
with every file's time that epoch (scripts/check_reproducible builds it from two copies of the
source)."""
import glob
import hashlib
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
    program = os.path.join(root, PREFIX, "libexec", "dravelock", "dravelock")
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
    result = run("lintian", "--pedantic", "--info", "--show-overrides", "--display-experimental", deb, timeout=280)
    report = result.stdout + result.stderr
    assert result.returncode == 0, report
    tags = set(re.findall(r"^([A-Z]): dravelock(?: binary)?: (\S+)", result.stdout, re.M))
    assert tags == {("O", tag) for tag in OVERRIDDEN}, report


# A time of its own, far from the build's, so that a file time it does not set would show.
EPOCH = 1700000000


def make_package(build, folder):
    must_run("cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", folder,
             env=dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH)), timeout=300)
    debs = glob.glob(os.path.join(folder, "dravelock_*.deb"))
    assert len(debs) == 1, os.listdir(folder)
    return debs[0]


def check_times(deb):
    """Every member of the archive and of its two parts bears the epoch's time; the files stand in name
    order (the control part holds CPack's two, md5sums and control, in that fixed order)."""
    data = open(deb, "rb").read()
    assert data.startswith(b"!<arch>\n")
    offset, times = 8, []
    while offset < len(data):
        header = data[offset:offset + 60]  # name 16, time 12, owner 6, group 6, mode 8, size 10, end 2
        times.append(int(header[16:28]))
        offset += 60 + int(header[48:58]) + int(header[48:58]) % 2
    assert times == [EPOCH] * 3, times
    for part in ("--ctrl-tarfile", "--fsys-tarfile"):
        data = subprocess.run(["dpkg-deb", part, deb], capture_output=True, timeout=60).stdout
        members = tarfile.open(fileobj=io.BytesIO(data)).getmembers()
        assert {m.mtime for m in members} == {EPOCH}, {m.name: m.mtime for m in members if m.mtime != EPOCH}
        names = [os.path.normpath(m.name) for m in members]
        assert names == (["md5sums", "control"] if part == "--ctrl-tarfile" else sorted(names)), names


def main(build):
    with tempfile.TemporaryDirectory(prefix="dravelock-deb-") as scratch:
        deb = make_package(build, os.path.join(scratch, "first"))
        check_times(deb)
        # Later, into another folder: the same bytes.
        again = make_package(build, os.path.join(scratch, "second", "place"))
        digests = [hashlib.sha256(open(path, "rb").read()).hexdigest() for path in (deb, again)]
        assert digests[0] == digests[1], digests
        root = os.path.join(scratch, "root")
        must_run("dpkg-deb", "-x", deb, root)
        check_control(deb, root)
        check_lintian(deb)
        check_tree(root)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
