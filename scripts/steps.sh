# Sourced by the cross-build scripts (armhf.sh, windows.sh): numbered steps
# with their times, printed at the end whatever the outcome, and the host's
# Debian packages installed when missing.

TIMES=""
START=$SECONDS
LAST=$SECONDS
STEP=""
end_step() {
  if [ -n "$STEP" ]; then TIMES="$TIMES$(printf '%6ds  %s' $((SECONDS - LAST)) "$STEP")"$'\n'; fi
  STEP=""
}
step() {
  end_step
  STEP="$1"
  LAST=$SECONDS
  printf '\n== %s\n' "$1"
}
report_times() {
  end_step
  printf '\n== times\n%s%6ds  total\n' "$TIMES" $((SECONDS - START))
}
trap report_times EXIT

SUDO=""
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then SUDO="sudo"; fi

# apt_get ARGS...: apt-get as root, waiting for another apt or dpkg run to
# finish rather than failing.
apt_get() {
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# install_host_packages PACKAGE...: installs those not installed yet.
install_host_packages() {
  if ! dpkg -s "$@" >/dev/null 2>&1; then
    apt_get update -q
    apt_get install -y -q --no-install-recommends "$@"
  fi
}

# build_wheel PYTHON LOG WHEEL_PATTERN [ARGS...]: builds this clone's wheel
# into dist/ with PYTHON's pip and scikit-build-core (ARGS added; the
# compiler's conversion warnings on), its output in LOG, and sets WHEEL to the
# file in dist/ that matches WHEEL_PATTERN (which goes first).
build_wheel() {
  local python="$1" log="$2" pattern="$3"
  shift 3
  # shellcheck disable=SC2086
  rm -f dist/$pattern
  "$python" -m pip wheel -v --no-deps --no-build-isolation --progress-bar off -w dist \
    -C cmake.define.KESTRUNE_WARN_CONVERSIONS=ON "$@" . > "$log" 2>&1 || { cat "$log"; exit 1; }
  grep -E 'warning:|error:' -A3 "$log" || true
  # shellcheck disable=SC2086
  WHEEL="$(ls dist/$pattern)"
  echo "built $WHEEL"
  echo "compiler warnings: $(grep -c 'warning:' "$log" || true) (listed in $log)"
}
