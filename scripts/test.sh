#!/usr/bin/env bash
# Installs everything, then runs the whole test suite on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
# valgrind: the exit tests check the module's memory accesses with it.  The
# module is built with the check that no Python code runs inside a C++ catch
# block: a handler written inside its catch stops the suite.
export KESTRUNE_CHECK_CATCHES=ON
bash scripts/install.sh valgrind
source scripts/python.sh
# pyautogui needs a display when it is imported; Xvfb provides one.
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$PYTHON" -m pytest -q -p no:cacheprovider "$@"
