#!/usr/bin/env bash
# The main job: installs what is needed, builds (-O2 -g, asserts off: the
# shipped build defines NDEBUG, the test builds keep them) the plug-in and the
# command-line host, then renders a generated test signal through the phaser
# with audible settings. Extra arguments go to the render command (for
# instance --block 128 or --set Rate=2).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The test command builds its benchmarks in this tree with these flags.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_BUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS=-DNDEBUG -DCMAKE_CXX_FLAGS=-DNDEBUG -DTESSEL_WERROR=ON
cmake --build build/release

host=build/release/tools/tessel_host
module=build/release/rtas/QuorvaneStereoPhaser.so
out=build/release/demo
mkdir -p "$out"
"$host" generate "$out/chord.wav" --seconds 4
"$host" render "$module" "$out/chord.wav" "$out/phased.wav" \
  --set Gain=-6 --set Wet=100 --set Feedback=60 --set Stages=8 --set Depth=100 --set Stereo=100 \
  --automate Rate=0.3:2 --save-state "$out/phased.state" "$@"
