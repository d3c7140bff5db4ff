#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build and test. Quick when all are present.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev
          libqt6opengl6-dev libgl-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
          libemf2svg-dev fonts-dejavu-core fonts-liberation2)
# The X server and window manager of the real-display window test, without what they recommend.
DISPLAY_PACKAGES=(xvfb openbox)
missingOf() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(missingOf "${PACKAGES[@]}")
mapfile -t missingDisplay < <(missingOf "${DISPLAY_PACKAGES[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missingDisplay[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
fi
if [ ${#missingDisplay[@]} -gt 0 ]; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missingDisplay[@]}" </dev/null
fi
