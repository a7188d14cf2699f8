#!/bin/sh
# What CPython 3.11 for Windows x86-64 would answer as python3.11-config:
# FindPython asks a configuration tool when it cross-compiles, and the host's
# own (Linux) one would give it the Linux suffix and -ldl.  The headers' folder
# is the one toolchain.cmake names (KESTRUNE_WINDOWS_SDK).
for option in "$@"; do
  case "$option" in
    --prefix|--exec-prefix) echo "$KESTRUNE_WINDOWS_SDK" ;;
    --includes|--cflags) echo "-I$KESTRUNE_WINDOWS_SDK/include" ;;
    --extension-suffix) echo ".cp311-win_amd64.pyd" ;;
    --abiflags|--configdir|--libs|--ldflags|--embed) echo "" ;;
    --help) echo "Usage: python-config.sh --prefix|--exec-prefix|--includes|--cflags|--extension-suffix|--abiflags|--configdir|--libs|--ldflags" ;;
    *) echo "python-config.sh: unknown option $option" >&2; exit 1 ;;
  esac
done
