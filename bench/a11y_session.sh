#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command inside the private D-Bus session it is started in (under
# dbus-run-session) with the AT-SPI accessibility bus up and enabled, as a
# desktop with a screen reader has it:
#
#   dbus-run-session -- sh bench/a11y_session.sh COMMAND...
set -eu
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
if [ -z "$launcher" ]; then
  echo "a11y_session: at-spi-bus-launcher not found (apt-get install at-spi2-core)" >&2
  exit 1
fi
"$launcher" --launch-immediately > /dev/null 2>&1 &
bus=$!
# Under set -e a failed kill (the process gone already) would be the
# script's status.
trap 'kill $bus 2> /dev/null || :' EXIT
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress > /dev/null 2>&1; do
  tries=$((tries + 1))
  if [ $tries -ge 50 ]; then
    echo "a11y_session: the accessibility bus did not come up" >&2
    exit 1
  fi
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true > /dev/null
SQ_BENCH_A11Y=on "$@"
