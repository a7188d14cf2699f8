#!/usr/bin/env bash
# Installs everything, then runs the demo: the step list of
# examples/demo_steps.py through run_steps against the bundled demo portal,
# in headless Chromium started by Chrome_Driver_info.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
source scripts/python.sh
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$PYTHON" examples/demo.py "$@"
