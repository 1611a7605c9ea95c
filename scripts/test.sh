#!/usr/bin/env bash
# Every test: installs what is needed, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them all, then builds them again with
# ThreadSanitizer and runs the concurrency tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# GNUstep keeps its defaults and caches below the home folder: the GUI tests
# get a fresh one (with no application icon) for each run, never the user's.
gui_home=$(mktemp -d)
trap 'rm -rf "$gui_home"' EXIT
mkdir -p "$gui_home/GNUstep/Defaults"
printf '{\n  GSSuppressAppIcon = YES;\n}\n' >"$gui_home/GNUstep/Defaults/NSGlobalDomain.plist"
gui_env=(env HOME="$gui_home" GNUSTEP_USER_ROOT="$gui_home/GNUstep")

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_SANITIZE=address -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=ON
cmake --build build/asan
(cd build/asan && "${gui_env[@]}" ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs")

if find tests -name '*Threads.cpp' -o -name '*Threads.mm' | grep -q .; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSEL_SANITIZE=thread -DTESSEL_WERROR=ON
  cmake --build build/tsan --target tessel_thread_tests
  (cd build/tsan && "${gui_env[@]}" ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs" -L threads)
fi
