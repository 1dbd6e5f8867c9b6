"""`cmake --install` of the build into a scratch root (DESTDIR) with the prefix /usr, then every check
of the installed tree, the game started from it included."""
import os
import sys
import tempfile

from installed_tree import check_tree, must_run


def main(build):
    with tempfile.TemporaryDirectory(prefix="dravelock-destdir-") as root:
        must_run("cmake", "--install", build, "--prefix", "/usr", env=dict(os.environ, DESTDIR=root))
        check_tree(root)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
