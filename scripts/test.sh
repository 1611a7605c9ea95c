#!/usr/bin/env bash
# Every test: installs what is needed, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them all, then builds them again with
# ThreadSanitizer and runs the concurrency tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_SANITIZE=address -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=ON
cmake --build build/asan
(cd build/asan && ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs")

if find tests -name '*Threads.cpp' | grep -q .; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSEL_SANITIZE=thread -DTESSEL_WERROR=ON
  cmake --build build/tsan --target tessel_thread_tests
  (cd build/tsan && ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs" -L threads)
fi
