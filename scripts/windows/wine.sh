# Sourced by scripts/windows.sh, and by the shell that runs the suite on its
# virtual display: wine servers that stay for a whole phase of the script,
# and wine steps that say why they failed.  Needs WINEPREFIX, and WINEDEBUG
# with wine's error channel on (its messages go where the program's standard
# error goes).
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

# what_status STATUS SECONDS: what an exit status of timeout(1) running a wine
# command for at most SECONDS says.
what_status() {
  local status="$1" seconds="$2"
  if [ "$status" -eq 124 ]; then
    echo "stopped by timeout after ${seconds}s"
  elif [ "$status" -ge 125 ] && [ "$status" -le 127 ]; then
    echo "not started (timeout's exit status $status)"
  elif [ "$status" -gt 128 ]; then
    echo "killed by signal $((status - 128)) (SIG$(kill -l $((status - 128))))"
  else
    echo "exit status $status"
  fi
}

# wine_failed WHAT STATUS SECONDS LOG: why a wine step failed: its exit
# status, wine's messages in its output (LOG), the server's log and the
# wine processes still running.
wine_failed() {
  local what="$1" status="$2" seconds="$3" log="$4"
  echo "== wine step failed: $what"
  echo "-- $(what_status "$status" "$seconds")"
  echo "-- wine's messages in its output ($log):"
  grep -E "$WINE_MESSAGE" "$log" 2>/dev/null || echo "(none)"
  if [ -n "$WINE_SERVER_LOG" ] && [ "$log" != "$WINE_SERVER_LOG" ]; then
    echo "-- the wine server's log ($WINE_SERVER_LOG), its end:"
    tail -n 40 "$WINE_SERVER_LOG" 2>/dev/null || true
  fi
  echo "-- wine processes now:"
  ps -eo pid,ppid,etimes,stat,args | grep -E '[w]ineserver|[.]exe' || echo "(none)"
}

# wine_step WHAT SECONDS LOG COMMAND...: runs COMMAND, a wine program, for
# at most SECONDS; its output is shown and kept in LOG, and a failure says
# why.  The output goes through a pipe: python.exe cannot start when its
# standard output or error is a regular file (init_sys_streams: invalid
# handle).
wine_step() {
  local what="$1" seconds="$2" log="$3" status=0
  shift 3
  timeout --kill-after=30 "$seconds" "$@" 2>&1 | tee "$log" || status=$?
  if [ "$status" -ne 0 ]; then wine_failed "$what" "$status" "$seconds" "$log"; fi
  return "$status"
}

# stop_wine: stops the prefix's server, if one runs, and waits until it has gone.
stop_wine() {
  timeout 60 wineserver -k >/dev/null 2>&1 || true
  timeout 60 wineserver -w >/dev/null 2>&1 || true
}

# server_step WHAT SECONDS COMMAND...: runs COMMAND for at most SECONDS, its
# output added to the server's log; a failure says why.
server_step() {
  local what="$1" seconds="$2" status=0
  shift 2
  timeout --kill-after=30 "$seconds" "$@" </dev/null >>"$WINE_SERVER_LOG" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then wine_failed "$what" "$status" "$seconds" "$WINE_SERVER_LOG"; fi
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
