# Sourced by the other scripts: sets PYTHON to the interpreter to install
# into and run with.  An interpreter that its distribution marks as
# externally managed (Debian's own python3) gets a virtual environment in
# .venv instead.
PYTHON="${PYTHON:-python3}"
if "$PYTHON" -c 'import sys, sysconfig, os; sys.exit(0 if sys.prefix == sys.base_prefix and os.path.exists(os.path.join(sysconfig.get_path("stdlib"), "EXTERNALLY-MANAGED")) else 1)' 2>/dev/null; then
  if [ ! -x .venv/bin/python ]; then
    "$PYTHON" -m venv .venv
  fi
  PYTHON="$(pwd)/.venv/bin/python"
fi
