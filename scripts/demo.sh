#!/usr/bin/env bash
# Installs everything, then runs the demo against the bundled pages in
# headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
source scripts/python.sh
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$PYTHON" examples/demo.py "$@"
