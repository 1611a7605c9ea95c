#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Idempotent: does nothing when everything is present.
set -euo pipefail

# xvfb and xauth give the GUI tests and the main job's editor picture a
# display of their own; libxtst6 carries the input the host's editor scripts
# play (loaded at run time, so no headers); poppler-utils reads the manual
# in its tests; fonts-dejavu-core holds the only fonts the tests measure;
# openbox is the window manager the editor's screen tests run under; lld
# links faster than the default linker (used when the compiler accepts it).
PACKAGES=(
  cmake ninja-build g++ ccache pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev libxerces-c-dev libantlr3c-dev antlr3 default-jre-headless
  libsndfile1-dev locales
  libcairo2-dev libpango1.0-dev libpng-dev libjpeg-dev fonts-dejavu-core fonts-freefont-ttf poppler-utils
  gobjc++ libgnustep-gui-dev gnustep-back0.29-cairo libxtst6
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri xvfb xauth openbox
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi

# A decimal-comma locale, so the tests can prove that number text ignores it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not generate de_DE.UTF-8; locale tests will be skipped"
fi
