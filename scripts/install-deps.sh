#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages Starquill needs to build, test and run.
# Only what is missing is installed; apt-get runs through sudo when not root.
# The desktop tests run the program under a headless weston (with Qt's
# Wayland plugin) and under Xvfb with openbox (xprop tells when it is up).
# With --packaging it also installs lintian, which checks the .deb; with
# --bench, Xvfb, under which the benchmarks time the xcb platform, the
# accessibility bus, and the peers they are compared with; with
# --screen-reader, what the screen-reader check runs in: Orca with
# speech-dispatcher and espeak-ng, Xvfb, openbox, a D-Bus session bus, the
# AT-SPI bus and xdotool for the keys.
set -e
PACKAGES="
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libxcb1-dev pkg-config libfontconfig-dev
  qt6-multimedia-dev libqt6multimedia6
  qt6-svg-dev libqt6svg6
  qt6-qpa-plugins
  fonts-liberation2
  poppler-utils
  appstream desktop-file-utils
  clang libclang-rt-14-dev clang-format lld
  file
  weston qt6-wayland
  xvfb openbox xdotool x11-utils
"
if [ "$1" = "--packaging" ]; then PACKAGES="$PACKAGES lintian"; fi
if [ "$1" = "--bench" ]; then PACKAGES="$PACKAGES xvfb dbus-daemon at-spi2-core xdotool speedcrunch mousepad"; fi
if [ "$1" = "--screen-reader" ]; then
  PACKAGES="$PACKAGES orca python3-pyatspi speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
    xvfb openbox dbus-daemon dbus-bin dbus-x11 at-spi2-core xdotool libasound2-data"
fi
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
