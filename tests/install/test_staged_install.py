"""`cmake --install` of the build into a scratch root (DESTDIR) with the prefix /usr, then every check
of the installed tree, the game started from it included."""
import os
import shutil
import subprocess
import sys
import tempfile

from installed_tree import check_tree


def main(build):
    root = tempfile.mkdtemp(prefix="dravelock-destdir-")
    try:
        env = dict(os.environ, DESTDIR=root)
        result = subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], env=env, capture_output=True,
                                text=True, timeout=120)
        assert result.returncode == 0, result.stdout + result.stderr
        check_tree(root)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
