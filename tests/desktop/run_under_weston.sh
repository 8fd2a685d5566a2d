#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a program with Qt's Wayland platform under a headless weston started
# for it alone, in a private runtime folder and home, and gives its status.
#   run_under_weston.sh <program> [arguments]
set -u
. "$(dirname "$0")/wait_for.sh"
scratch=$(mktemp -d)
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/home"
XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" \
  weston --backend=headless-backend.so --socket=starquill --idle-time=0 --no-config \
         --width=1024 --height=768 >"$scratch/weston.log" 2>&1 &
weston_pid=$!
wait_for "$weston_pid" weston "$scratch/weston.log" test -S "$scratch/runtime/starquill"
# A headless weston has no seat, and Qt's Wayland text input takes one for
# granted when it paints a text cursor; the compose input method does not.
env -u DISPLAY -u QT_QPA_PLATFORM -u QT_WAYLAND_DISABLE_WINDOWDECORATION \
  XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" WAYLAND_DISPLAY=starquill QT_IM_MODULE=compose \
  "$@" -platform wayland
status=$?
if [ "$status" -ne 0 ]; then
  echo "status $status; weston said:" >&2
  cat "$scratch/weston.log" >&2
fi
exit "$status"
