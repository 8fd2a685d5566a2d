# SPDX-License-Identifier: MIT
# Sourced by the scripts that start a display server for a test.
#   wait_for <pid> <name> <log> <command> [arguments]
# Returns once the command succeeds; gives up, showing the log, when the
# process <pid> ends first or after ten seconds.
wait_for() {
  wait_pid=$1
  wait_name=$2
  wait_log=$3
  shift 3
  tries=0
  until "$@"; do
    if ! kill -0 "$wait_pid" 2>/dev/null || [ "$tries" -ge 200 ]; then
      echo "$wait_name did not start:" >&2
      cat "$wait_log" >&2
      exit 1
    fi
    tries=$((tries + 1))
    sleep 0.05
  done
}
