#!/usr/bin/env bash
# Runs the x86-64 test suite RUNS times in a row (default 10), pinned to two
# cores (CORES, default "0,1"), each time with a second copy of the suite
# running beside it on the same two cores, and prints the pass/fail count of
# both copies for every run.  A suite whose outcome depends on the machine's
# speed shows up here as a failed run.  Exits 1 if any copy of any run failed.
#
#     bash scripts/repeat_suite.sh [RUNS]
#
# Not run by CI: each run takes several minutes.
set -uo pipefail
cd "$(dirname "$0")/.."

RUNS="${1:-10}"
CORES="${CORES:-0,1}"
case "$RUNS" in
  '' | *[!0-9]*) echo "repeat_suite: RUNS must be a whole number, not '$RUNS'" >&2; exit 2 ;;
esac

bash scripts/install.sh valgrind || exit 1
source scripts/python.sh

logs="$(mktemp -d -t kestrune-repeat-XXXXXX)"
echo "repeat_suite: $RUNS runs on cores $CORES; logs in $logs"

# One copy of the suite on the pinned cores and a display of its own (the two
# copies search for a free display from numbers far apart).  Bounded, so a
# hang ends the run as a failure.
suite() {
  local first_display="$1" log="$2"
  timeout --kill-after=30 1800 taskset -c "$CORES" xvfb-run -a -n "$first_display" -s "-screen 0 1280x1024x24" \
    "$PYTHON" -m pytest -q -p no:cacheprovider >"$log" 2>&1
}

# "12 failed, 2184 passed" from pytest's closing line; the exit code where it has none.
counts() {
  local line
  line="$(grep -E '^[0-9]+ (passed|failed)' "$1" | tail -n 1)"
  if [ -n "$line" ]; then echo "${line% in *}"; else echo "no summary (exit $2)"; fi
}

failures=0
for run in $(seq 1 "$RUNS"); do
  start=$SECONDS
  suite 160 "$logs/beside-$run.log" &
  beside=$!
  suite 130 "$logs/run-$run.log"
  status=$?
  wait "$beside"
  beside_status=$?
  [ "$status" -eq 0 ] || failures=$((failures + 1))
  [ "$beside_status" -eq 0 ] || failures=$((failures + 1))
  printf 'run %d/%d: %s | beside it: %s | %d s\n' "$run" "$RUNS" \
    "$(counts "$logs/run-$run.log" "$status")" "$(counts "$logs/beside-$run.log" "$beside_status")" \
    $((SECONDS - start))
  if [ "$status" -ne 0 ]; then grep -E '^(FAILED|ERROR) ' "$logs/run-$run.log" | sed 's/^/  /'; fi
  if [ "$beside_status" -ne 0 ]; then grep -E '^(FAILED|ERROR) ' "$logs/beside-$run.log" | sed 's/^/  beside: /'; fi
done

echo "repeat_suite: $failures failed suite runs of $((2 * RUNS))"
[ "$failures" -eq 0 ]
