#!/bin/sh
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

for program in $programs; do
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
exit $status
