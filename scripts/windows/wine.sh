# Sourced by scripts/windows.sh, and by the shell that runs the suite on its
# virtual display: wine servers that stay for a whole phase of the script,
# and wine steps, bounded in time, that say why they failed.  Needs
# WINEPREFIX, WINEDEBUG with wine's error channel on (its messages go where
# the program's standard error goes) and Debian's python3.11 (bounded).
#
# Debian's wineserver wrapper starts every server with -p0, so that the
# server shuts down as soon as its last program ends: each wine program
# started on its own brings up a server of its own, with wineboot and the
# system processes, and one started while the last one's server shuts down
# meets it half gone.  A phase of the script instead starts one server that
# stays (wineserver -p) and stops it at the end.

# Lines of wine's own: its debug channels (thread:class:channel:function,
# with the process first under +pid), the loader's, the server's and the
# client's.
WINE_MESSAGE='^([0-9a-f]{4}:)+(err|fixme|warn|trace):|^wine(server)?: |^wine client error|^preloader: '

# The server's own output and that of the system processes, for the phase
# (none before the first phase starts).
WINE_SERVER_LOG=""

# Seconds from the TERM at a bound to the KILL of what is left of the command.
WINE_KILL_AFTER=30

# How a bounded command ended, told apart where the shell's status cannot:
# timeout(1) gives 124 both at its limit and for a command's own 124, and
# 128+N both for a signal N and for an exit status above 128 (a Windows exit
# status cut to 8 bits).  This program runs between timeout and the command
# and writes to a file "limit" when timeout's TERM reaches it, which it
# outlives (timeout sends it there at its limit; nothing here signals timeout,
# which runs in a process group of its own); then "exit N" or "signal N" from
# the command's wait status, or why the command did not start.  The KILL after
# the limit ends it too, before it writes the command's end.
WINE_RECORDER='
import signal, subprocess, sys
ended = open(sys.argv[1], "w", buffering=1)
signal.signal(signal.SIGTERM, lambda *_: ended.write("limit\n"))
try:
    status = subprocess.call(sys.argv[2:], close_fds=False)
except OSError as error:
    ended.write(f"not started: {error}\n")
    sys.exit(127 if isinstance(error, FileNotFoundError) else 126)
ended.write(f"signal {-status}\n" if status < 0 else f"exit {status}\n")
sys.exit(128 - status if status < 0 else status)'

# bounded SECONDS ENDED COMMAND...: runs COMMAND under timeout(1) for at most
# SECONDS (TERM to its process group at the limit, KILL WINE_KILL_AFTER
# seconds later), with Debian's python3.11 writing how it ended to the file
# ENDED; the exit status is timeout's.
bounded() {
  local seconds="$1" ended="$2"
  shift 2
  : >"$ended"
  timeout --kill-after="$WINE_KILL_AFTER" "$seconds" /usr/bin/python3.11 -I -c "$WINE_RECORDER" "$ended" "$@"
}

# ended_as LINE: a line of bounded's file in words.
ended_as() {
  local signame
  case "$1" in
    "exit "*) echo "exit status ${1#exit }" ;;
    "signal "*)
      signame="$(kill -l "${1#signal }" 2>/dev/null)" || signame=""
      echo "killed by signal ${1#signal }${signame:+ (SIG$signame)}" ;;
    *) echo "$1" ;;
  esac
}

# hit_limit STATUS ENDED: whether a command that bounded ran, ending with
# STATUS, ran to its limit.  With nothing in ENDED, 124 is timeout's limit
# too (its TERM came before the recorder's handler was set).
hit_limit() {
  grep -qx limit "$2" 2>/dev/null || { [ "$1" -eq 124 ] && ! grep -q . "$2" 2>/dev/null; }
}

# what_status STATUS SECONDS ENDED: what a command that bounded ran for at
# most SECONDS did, from its exit status and its file ENDED; with nothing in
# the file, 125 to 127 are timeout's or the recorder's failure to start.
what_status() {
  local status="$1" seconds="$2" ended="$3" how
  how="$(grep -vx limit "$ended" 2>/dev/null | tail -n 1)" || how=""
  if hit_limit "$status" "$ended"; then
    if [ -n "$how" ]; then
      echo "stopped by timeout after ${seconds}s (on its TERM: $(ended_as "$how"))"
    elif [ "$status" -eq 137 ]; then
      echo "stopped by timeout after ${seconds}s (still running ${WINE_KILL_AFTER}s after its TERM: killed with SIGKILL)"
    else
      echo "stopped by timeout after ${seconds}s"
    fi
  elif [ -n "$how" ]; then
    ended_as "$how"
  elif [ "$status" -ge 125 ] && [ "$status" -le 127 ]; then
    echo "not started (timeout's exit status $status)"
  else
    echo "exit status $status (how the command ended was not recorded)"
  fi
}

# wine_processes: the wine processes running now, of any prefix: servers, and
# programs named by a Windows path or a .exe (not the commands that run them).
wine_processes() {
  ps -eo pid,ppid,etimes,stat,args |
    awk '$5 ~ /wineserver|^[A-Za-z]:\\|[.]exe$/ { print; found = 1 } END { exit !found }' || echo "(none)"
}

# wine_failed WHAT LOG WHY...: why a wine step failed: WHY (a line each),
# wine's messages in its output (LOG), the server's log and the wine
# processes still running.
wine_failed() {
  local what="$1" log="$2" why
  shift 2
  echo "== wine step failed: $what"
  for why in "$@"; do echo "-- $why"; done
  echo "-- wine's messages in its output ($log):"
  grep -E "$WINE_MESSAGE" "$log" 2>/dev/null || echo "(none)"
  if [ -n "$WINE_SERVER_LOG" ] && [ "$log" != "$WINE_SERVER_LOG" ]; then
    echo "-- the wine server's log ($WINE_SERVER_LOG), its end:"
    tail -n 40 "$WINE_SERVER_LOG" 2>/dev/null || true
  fi
  echo "-- wine processes now:"
  wine_processes
}

# wine_step WHAT SECONDS LOG COMMAND...: runs COMMAND, a wine program, for
# at most SECONDS; its output is shown and kept in LOG, and a failure says
# why.  The output goes through a pipe: python.exe cannot start when its
# standard output or error is a regular file (init_sys_streams: invalid
# handle).  tee reads the pipe until every process holding it has closed it,
# which a process the program started and left running may never do: tee is
# stopped too, WINE_KILL_AFTER and 10 seconds after the limit, and the step
# fails then.
wine_step() {
  local what="$1" seconds="$2" log="$3" ended bound status=0
  local -a statuses why=()
  shift 3
  ended="$log.ended"
  bound=$((seconds + WINE_KILL_AFTER + 10))
  { bounded "$seconds" "$ended" "$@" 2>&1 | timeout --foreground "$bound" tee "$log"
    statuses=("${PIPESTATUS[@]}"); } || true
  if [ "${statuses[0]}" -ne 0 ]; then
    status="${statuses[0]}"
    why+=("$(what_status "$status" "$seconds" "$ended")")
  fi
  if [ "${statuses[1]}" -eq 124 ]; then
    why+=("its output was still open ${bound}s after it started, held by a process it started: tee stopped")
  elif [ "${statuses[1]}" -ne 0 ]; then
    why+=("tee, which keeps its output in $log, failed (exit status ${statuses[1]})")
  fi
  if [ "$status" -eq 0 ]; then status="${statuses[1]}"; fi
  rm -f "$ended"
  if [ "$status" -ne 0 ]; then wine_failed "$what" "$log" "${why[@]}"; fi
  return "$status"
}

# stop_wine: stops the prefix's server, if one runs, and waits at most 60s
# for it to go.  A server still there then is said, with the wine processes
# left, and the script goes on (wineserver -p, starting the next phase's
# server, fails while it runs).
stop_wine() {
  local status=0
  timeout 60 wineserver -k >/dev/null 2>&1 || true
  timeout 60 wineserver -w >/dev/null 2>&1 || status=$?
  if [ "$status" -eq 124 ]; then
    echo "== the wine server of the prefix $WINEPREFIX did not stop: still there 60s after wineserver -k"
    echo "-- wine processes still running:"
    wine_processes
  fi
}

# server_step WHAT SECONDS COMMAND...: runs COMMAND for at most SECONDS, its
# output added to the server's log; a failure says why.
server_step() {
  local what="$1" seconds="$2" ended status=0
  shift 2
  ended="$WINE_SERVER_LOG.ended"
  bounded "$seconds" "$ended" "$@" </dev/null >>"$WINE_SERVER_LOG" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    wine_failed "$what" "$WINE_SERVER_LOG" "$(what_status "$status" "$seconds" "$ended")"
  fi
  rm -f "$ended"
  return "$status"
}

# start_wine LOG: a server that stays until stop_wine, then wineboot, which
# starts the system processes; their output and the server's go to LOG.  The
# system processes keep open the output of the program that started them for
# as long as the server runs, so that program is wineboot, writing to LOG, and
# not a step whose output a pipe reads to its end.
start_wine() {
  WINE_SERVER_LOG="$1"
  stop_wine
  server_step "starting the wine server (wineserver -p)" 60 wineserver -p &&
    server_step "starting the system processes (wineboot -i)" 300 wineboot -i
}
