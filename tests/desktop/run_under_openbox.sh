#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a program with Qt's X platform on an Xvfb display of its own, managed
# by openbox, with a private home, and gives its status.
#   run_under_openbox.sh <program> [arguments]
set -u
. "$(dirname "$0")/wait_for.sh"
window_manager_up() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
scratch=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"
# Xvfb picks a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
wait_for "$xvfb_pid" Xvfb "$scratch/xvfb.log" test -s "$scratch/display"
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY
HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
openbox_pid=$!
wait_for "$openbox_pid" openbox "$scratch/openbox.log" window_manager_up
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
  "$@" -platform xcb
