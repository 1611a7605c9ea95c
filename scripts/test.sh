#!/usr/bin/env bash
# Every test: installs what is needed, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them all, builds them again with
# ThreadSanitizer and runs the concurrency tests, then builds the benchmarks in
# the release configuration (the main job's tree) and runs each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# Compiler cache entries name paths relative to the clone, so they serve any
# clone wherever it lies.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

# GNUstep keeps its defaults and caches below the home folder: the GUI tests
# get a fresh one (with no application icon) for each run, never the user's.
gui_home=$(mktemp -d)
trap 'rm -rf "$gui_home"' EXIT
mkdir -p "$gui_home/GNUstep/Defaults"
printf '{\n  GSSuppressAppIcon = YES;\n}\n' >"$gui_home/GNUstep/Defaults/NSGlobalDomain.plist"
gui_env=(env HOME="$gui_home" GNUSTEP_USER_ROOT="$gui_home/GNUstep" TESSEL_DISPLAY_REQUIRED=1)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_SANITIZE=address -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=OFF
cmake --build build/asan
# GUI and OpenGL tests draw on an Xvfb display that the wrapper starts and stops.
(cd build/asan && "${gui_env[@]}" ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs")

if find tests -name '*Threads.cpp' -o -name '*Threads.mm' | grep -q .; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSEL_SANITIZE=thread -DTESSEL_WERROR=ON
  cmake --build build/tsan --target tessel_thread_tests
  (cd build/tsan && "${gui_env[@]}" ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs" -L threads)
fi

# A benchmark measures what ships; the smoke run proves that each one runs.
# The tree and its configuration are the main job's (scripts/run.sh): either
# job's objects serve the other.
scripts/configure-release.sh
cmake --build build/release --target tessel_benchmarks
for bench in build/release/bench/bench_*; do
  [ -x "$bench" ] || continue
  echo "smoke run: $bench"
  # A benchmark that skips with an error still exits 0. Those that draw in
  # windows get a display.
  if ! out=$("${gui_env[@]}" scripts/with-display.sh "$bench" --benchmark_min_time=0.01 2>&1) ||
    grep -q "ERROR OCCURRED" <<< "$out"; then
    echo "$out"
    exit 1
  fi
done
