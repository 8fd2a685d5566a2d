#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs every benchmark program of a build directory and prints one table.
# Builds nothing: build first (make build, or cmake --build BUILD_DIR).
#
#   sh bench/run_benchmarks.sh [BUILD_DIR]      (default: build)
#
# Each line: measurement, its median time per operation (or peak memory),
# the baseline measured in the same run, the baseline's median, and the
# ratio of the two.
set -eu

build_dir=${1:-build}
bench_dir=$build_dir/bench
programs="bench_text bench_commands bench_windows bench_marquee bench_editor bench_startup"

for program in $programs bench_typing; do
  [ $program = bench_typing ] && [ ! -e "$bench_dir/$program" ] && continue # built only with libxcb's headers
  if [ ! -x "$bench_dir/$program" ]; then
    echo "run_benchmarks: $bench_dir/$program not found; build $build_dir first" >&2
    exit 1
  fi
done

# Headless, whatever display the caller has.
QT_QPA_PLATFORM=offscreen
QT_LOGGING_RULES='qt.qpa.*=false'
export QT_QPA_PLATFORM QT_LOGGING_RULES

status=0
for program in $programs; do
  "$bench_dir/$program" || { echo "run_benchmarks: $program failed" >&2; status=1; }
  echo
done

# Start-up, memory and the idle marquee once more on a real X server: a
# private Xvfb (apt-get install xvfb), the xcb platform, no desktop; each
# inside a private D-Bus session, once without and once with the AT-SPI
# accessibility bus enabled.
xcb_programs="bench_startup bench_marquee bench_typing"
if ! command -v Xvfb > /dev/null 2>&1; then
  echo "run_benchmarks: Xvfb not installed (apt-get install xvfb): $xcb_programs not run under xcb" >&2
  exit $status
fi
display=
for n in 91 92 93 94 95 96 97 98 99; do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
    display=:$n
    break
  fi
done
if [ -z "$display" ]; then
  echo "run_benchmarks: no free X display for Xvfb" >&2
  exit 1
fi
# -noreset: a server that resets when its last client leaves refuses the
# next one for a moment, between one launch and the next.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
# Under set -e a failed kill (the process gone already) would be the
# script's status.
trap 'kill $xvfb 2> /dev/null || :' EXIT
tries=0
while [ ! -e "/tmp/.X11-unix/X${display#:}" ] && [ $tries -lt 50 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
here=$(dirname "$0")
for program in $xcb_programs; do
  [ -x "$bench_dir/$program" ] || continue
  settings="off on"
  [ $program = bench_typing ] && settings=off # it takes minutes a pass
  for a11y in $settings; do
    if ! command -v dbus-run-session > /dev/null 2>&1; then
      [ $a11y = on ] && { echo "run_benchmarks: dbus-run-session missing: $program not run with accessibility on" >&2; continue; }
      session="env NO_AT_BRIDGE=1 SQ_BENCH_A11Y=off"
    elif [ $a11y = on ]; then
      session="dbus-run-session -- sh $here/a11y_session.sh"
    else
      session="dbus-run-session -- env SQ_BENCH_A11Y=off"
    fi
    echo "# $program under xcb, accessibility bus $a11y"
    # The session bus's own chatter is not the benchmark's.
    DISPLAY=$display QT_QPA_PLATFORM=xcb $session "$bench_dir/$program" 2> "$bench_dir/$program-$a11y.log" \
      || { cat "$bench_dir/$program-$a11y.log" >&2; echo "run_benchmarks: $program failed under xcb ($a11y)" >&2; status=1; }
    echo
  done
done
exit $status
