#!/usr/bin/env bash
# Configures the release tree, build/release, as it ships: -O2 -g with
# asserts off (NDEBUG), warnings as errors, no tests, and the benchmarks
# defined (built only when asked for: `ninja -C build/release
# tessel_benchmarks`, the tree where they are measured). The main job and a
# hand measuring benchmarks both configure it here, so that neither changes
# the other's options and either's objects serve the other.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS=-DNDEBUG -DCMAKE_CXX_FLAGS=-DNDEBUG -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=ON
