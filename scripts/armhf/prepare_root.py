"""Makes an extract-only Debian root usable from this host, as qemu's -L
prefix and as the compiler's sysroot.

- Absolute symbolic links become relative, so that they resolve inside the
  root from the host too: otherwise the linker, finding libm.so or
  libpthread.so dangling, quietly takes the static archives instead.
- The shared-library links that maintainer scripts make through
  update-alternatives (not run when packages are only extracted) are made.
- dev/ and tmp/ go: programs run under qemu then use the host's, which the
  host's own programs (Xvfb, chromium, chromedriver) share with them.

Usage: python3 prepare_root.py ROOT
"""
import os
import shutil
import sys

# Link made by update-alternatives -> target, both relative to the root.
ALTERNATIVES = {
    "usr/lib/arm-linux-gnueabihf/libblas.so.3": "usr/lib/arm-linux-gnueabihf/blas/libblas.so.3",
    "usr/lib/arm-linux-gnueabihf/liblapack.so.3": "usr/lib/arm-linux-gnueabihf/lapack/liblapack.so.3",
}


def relink(root, link, target):
    """Points `link` (a path inside root) at `target` (absolute inside root) by a relative path."""
    if os.path.islink(link):
        os.remove(link)
    os.symlink(os.path.relpath(os.path.join(root, target.lstrip("/")), os.path.dirname(link)), link)


def main(root):
    root = os.path.abspath(root)
    changed = 0
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            if os.path.islink(path) and os.readlink(path).startswith("/"):
                relink(root, path, os.readlink(path))
                changed += 1
    for link, target in ALTERNATIVES.items():
        if not os.path.exists(os.path.join(root, target)):
            sys.exit(f"prepare_root: {target} is missing from the root")
        path = os.path.join(root, link)
        if not os.path.lexists(path):
            relink(root, path, target)
    for name in ("dev", "tmp"):
        shutil.rmtree(os.path.join(root, name), ignore_errors=True)
    print(f"prepare_root: {changed} absolute links made relative")


if __name__ == "__main__":
    main(sys.argv[1])
