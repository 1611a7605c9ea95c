#!/usr/bin/env bash
# Builds everything (libraries, programs, plug-in modules, tests) with Clang
# in build/clang, under the project's flags (-Wall -Wextra -Werror, C++17),
# and runs every test there as the test command runs the ASan tree: a fresh
# home and a display of its own. No sanitizers: the tree is there to show
# that Clang takes the sources and that what it makes passes the tests.
# Not part of the test command: a fourth tree is over its time budget.
#
#   scripts/clang-build.sh [-j N] [--no-tests] [CTEST-REGEX]
#
# The Objective-C++ files are compiled for GCC's Objective-C run time, the
# one Debian's GNUstep is built for (platform/cocoa/CMakeLists.txt gives
# Clang -fobjc-runtime=gcc and GCC's objc headers).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
tests=1
filter=""
while (($#)); do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    --no-tests) tests=0; shift ;;
    -*) echo "usage: $0 [-j N] [--no-tests] [CTEST-REGEX]" >&2; exit 2 ;;
    *) filter=$1; shift ;;
  esac
done
for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "clang-build: $tool is missing (package clang)" >&2; exit 1; }
done

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# A tree configured by another compiler cannot change compiler: start over.
if [ -f build/clang/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/clang/CMakeCache.txt; then
  rm -rf build/clang
fi
CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=OFF
cmake --build build/clang -j "$jobs"
((tests)) || exit 0

gui_home=$(mktemp -d)
trap 'rm -rf "$gui_home"' EXIT
mkdir -p "$gui_home/GNUstep/Defaults"
printf '{\n  GSSuppressAppIcon = YES;\n}\n' >"$gui_home/GNUstep/Defaults/NSGlobalDomain.plist"
cd build/clang
env HOME="$gui_home" XDG_CONFIG_HOME="$gui_home/.config" TESSEL_DISPLAY_REQUIRED=1 \
  ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs" ${filter:+-R "$filter"}
