#!/usr/bin/env bash
# The main job: installs what is needed, builds (-O2 -g) and runs the main program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF
cmake --build build/release
build/release/tools/tessel_smoke "$@"
