#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages Starquill needs to build, test and run.
# Only what is missing is installed; apt-get runs through sudo when not root.
# With --packaging it also installs lintian, which checks the .deb; with
# --bench, Xvfb, under which the benchmarks time the xcb platform.
set -e
PACKAGES="
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools
  qt6-multimedia-dev libqt6multimedia6
  qt6-svg-dev libqt6svg6
  qt6-qpa-plugins
  fonts-liberation2
  poppler-utils
  appstream desktop-file-utils
  clang libclang-rt-14-dev clang-format
  file
"
if [ "$1" = "--packaging" ]; then PACKAGES="$PACKAGES lintian"; fi
if [ "$1" = "--bench" ]; then PACKAGES="$PACKAGES xvfb"; fi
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
