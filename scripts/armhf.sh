#!/usr/bin/env bash
# Builds the module for CPython 3.9 on 32-bit ARM Linux (armhf, hard-float:
# Debian 11 "bullseye") and runs the whole test suite with that interpreter,
# on this Debian x86-64 machine:
#
#  - an armhf root file system of Debian 11, only extracted (mmdebstrap), with
#    python3.9 and the distribution's numpy, pandas, Pillow and tkinter;
#  - qemu-user runs its programs; there is no binfmt_misc here, so the venv's
#    python is a small wrapper that starts qemu (see make_venv below);
#  - the module is compiled by the host's clang against that root (headers, C
#    runtime, libgcc and libstdc++ of Debian 11), packaged by scikit-build-core
#    under the armhf interpreter, and checked with readelf;
#  - the wheel goes to dist/, is installed into the venv, and pytest runs the
#    whole suite with the armhf interpreter on a virtual display, driving the
#    host's chromium and chromedriver.
#
# Exits non-zero on any failure.  Arguments are passed on to pytest.
# KESTRUNE_ARMHF_DIR names the working folder (default /var/tmp/kestrune-armhf;
# not inside the clone, see make_venv); a root and venv left there by an
# earlier run of the same set-up are used again.
# Needs root (or sudo) for apt and mmdebstrap, and Debian's archive.
set -euo pipefail
cd "$(dirname "$0")/.."
REPO="$(pwd)"
WORK="$(realpath -m "${KESTRUNE_ARMHF_DIR:-/var/tmp/kestrune-armhf}")"
case "$WORK/" in
  "$REPO"/*) echo "KESTRUNE_ARMHF_DIR must lie outside the clone ($REPO)" >&2; exit 2 ;;
esac
ROOT="$WORK/root"
VENV="$WORK/venv"
WHEELS="$WORK/wheels"
HERE="$REPO/scripts/armhf"

SUITE=bullseye
# Another Debian mirror (say, the archive once bullseye has moved there) may
# be named by KESTRUNE_ARMHF_MIRROR.
MIRROR="${KESTRUNE_ARMHF_MIRROR:-http://deb.debian.org/debian}"
# The interpreter and what the module imports that PyPI has no armv7 wheel of
# (numpy, pandas, Pillow, cffi for cryptography), tkinter for pyautogui, the
# XCB libraries mss loads, and the C and C++ development files the compiler
# takes from the root.
ROOT_PACKAGES="python3.9 libpython3.9-dev python3-venv python3-pip
  python3-numpy python3-pandas python3-pil python3-tk python3-cffi
  libxcb1 libxcb-randr0 libxcb-render0 libxcb-shm0 libxcb-xfixes0
  libc6-dev libstdc++-10-dev"
HOST_PACKAGES="mmdebstrap qemu-user-static clang lld binutils cmake ninja-build
  chromium chromium-driver xvfb xauth python3-venv"
# PyPI packages that come only as sources; pure Python, so wheels built on the
# host serve the armhf interpreter and nothing is built under emulation.
SOURCE_ONLY="pyautogui pygetwindow pyscreeze pytweening mouseinfo pyrect python3-xlib"

source scripts/steps.sh

step "host tools"
# shellcheck disable=SC2086
install_host_packages $HOST_PACKAGES
source scripts/python.sh
HOST_PYTHON="$PYTHON"

# qemu runs the root's programs; /usr/bin first so the build takes Debian's
# cmake, ninja and clang whatever else PATH holds.
QEMU=/usr/bin/qemu-arm-static
BUILD_PATH="/usr/bin:/bin:$PATH"
arm() { "$QEMU" -L "$ROOT" "$@"; }

ROOT_KEY="$( { echo "$SUITE $MIRROR $ROOT_PACKAGES"; cat "$HERE/prepare_root.py"; } | sha256sum | cut -c1-16)"
if [ "$(cat "$ROOT/.kestrune-root" 2>/dev/null)" != "$ROOT_KEY" ]; then
  step "armhf root: Debian $SUITE"
  rm -rf "$ROOT" "$ROOT.new" "$VENV"
  mkdir -p "$WORK"
  # shellcheck disable=SC2086
  $SUDO mmdebstrap --variant=extract --architectures=armhf --aptopt='Acquire::Retries "3"' \
    --include="$(echo $ROOT_PACKAGES | tr ' ' ,)" "$SUITE" "$ROOT.new" "deb $MIRROR $SUITE main"
  "$HOST_PYTHON" "$HERE/prepare_root.py" "$ROOT.new"
  # Maintainer scripts did not run: compile the byte code they would have,
  # so every start of the emulated interpreter does not compile pandas again.
  # Host paths: a file created under a root path that does not exist yet in
  # the root would go to the host's folder of that name.
  "$QEMU" -L "$ROOT.new" "$ROOT.new/usr/bin/python3.9" -m compileall -q -j 0 \
    "$ROOT.new/usr/lib/python3.9" "$ROOT.new/usr/lib/python3/dist-packages" >/dev/null
  echo "$ROOT_KEY" > "$ROOT.new/.kestrune-root"
  mv "$ROOT.new" "$ROOT"
fi

make_venv() {
  # The venv sees the distribution's packages.  Its python is a host script
  # that starts the root's interpreter under qemu with argv[0] set to the
  # script, so sys.executable is the venv's python and pip, the tests and
  # CMake can start it again.  The same path inside the root holds the real
  # armhf interpreter: qemu looks a file up in the root first, so what the
  # emulated programs read there is the ELF file, as on a board (pip reads it
  # to tell hard-float from soft-float before it takes a manylinux wheel),
  # while the host runs the script.  The folders above it then exist in the
  # root too, and the emulated programs list the root's copies of them: so
  # the venv lies outside the clone, whose folders the tests list.
  arm "$ROOT/usr/bin/python3.9" -m venv --system-site-packages --without-pip "$VENV"
  rm -f "$VENV"/bin/python*
  cat > "$VENV/bin/python3.9" <<EOF
#!/bin/sh
exec $QEMU -L "$ROOT" -0 "\$0" "$ROOT/usr/bin/python3.9" "\$@"
EOF
  chmod +x "$VENV/bin/python3.9"
  mkdir -p "$ROOT$VENV/bin"
  cp "$ROOT/usr/bin/python3.9" "$ROOT$VENV/bin/python3.9"
  for dir in "$VENV/bin" "$ROOT$VENV/bin"; do
    ln -sf python3.9 "$dir/python3"
    ln -sf python3.9 "$dir/python"
  done
  "$VENV/bin/python" -m pip install -q --progress-bar off "pip>=24"
  echo "$ROOT_KEY" > "$VENV/.kestrune-venv"
}
if [ "$(cat "$VENV/.kestrune-venv" 2>/dev/null)" != "$ROOT_KEY" ]; then
  step "armhf venv"
  rm -rf "$VENV" "$ROOT$VENV"
  make_venv
fi
PY="$VENV/bin/python"
pip_arm() {
  local command="$1"
  shift
  "$PY" -m pip "$command" -q --progress-bar off -c "$HERE/constraints.txt" --find-links "$WHEELS" "$@"
}

step "wheels of source-only packages (host)"
# shellcheck disable=SC2086
"$HOST_PYTHON" -m pip wheel -q --progress-bar off --no-deps -w "$WHEELS" -c "$HERE/constraints.txt" $SOURCE_ONLY

step "build tools (armhf venv)"
pip_arm install scikit-build-core

step "build the armhf wheel"
KESTRUNE_ARMHF_ROOT="$ROOT" CMAKE_TOOLCHAIN_FILE="$HERE/toolchain.cmake" PATH="$BUILD_PATH" \
  build_wheel "$PY" "$WORK/build.log" 'quendrolix_kestrune-*-cp39-cp39-linux_armv7l.whl'

step "check the armhf module"
# A failed check fails the run, after the suite has run too.
checked=0
"$HOST_PYTHON" "$HERE/check_module.py" "$WHEEL" || checked=$?

step "install into the armhf venv"
pip_arm install --force-reinstall --no-deps "$WHEEL"
pip_arm install "$WHEEL[test]"

step "test suite under the armhf interpreter"
"$PY" -c 'import platform, sys; print(sys.version.split()[0], platform.machine(), platform.libc_ver())'
tested=0
# The layer tests build a small probe module for this interpreter: the same
# compiler, target and root as the module itself.
KESTRUNE_PROBE_CXX="clang++ --target=arm-linux-gnueabihf --sysroot=$ROOT -march=armv7-a -mfpu=vfpv3-d16 -mfloat-abi=hard -mthumb -fuse-ld=lld" \
KESTRUNE_TEST_CHROMIUM=/usr/bin/chromium KESTRUNE_TEST_CHROMEDRIVER=/usr/bin/chromedriver \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$PY" -m pytest -q -p no:cacheprovider -rs "$@" || tested=$?
if [ "$checked" -ne 0 ]; then echo "the armhf module failed its readelf checks (see above)"; fi
[ "$tested" -eq 0 ] && [ "$checked" -eq 0 ]
