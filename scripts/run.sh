#!/usr/bin/env bash
# The main job: installs what is needed, builds (-O2 -g, asserts off: the
# shipped build defines NDEBUG, the test builds keep them) the plug-in and the
# command-line host, renders a generated test signal through the phaser with
# audible settings, then opens the plug-in's editor on the state the render
# saved and takes its picture. Extra arguments go to the render command (for
# instance --block 128 or --set Rate=2).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Compiler cache entries name paths relative to the clone, so they serve any
# clone wherever it lies.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The shipped configuration, the tree benchmarks are measured in; what ships
# is the module (with its data folder, the manual among it, laid out with a
# picture the host takes of the module's editor) and the host.
scripts/configure-release.sh
cmake --build build/release --target QuorvaneStereoPhaser tessel_host QuorvaneStereoPhaser_manual

host=build/release/tools/tessel_host
module=build/release/rtas/QuorvaneStereoPhaser.so
out=build/release/demo
mkdir -p "$out"
"$host" generate "$out/chord.wav" --seconds 4
"$host" render "$module" "$out/chord.wav" "$out/phased.wav" \
  --set Gain=-6 --set Wet=100 --set Feedback=60 --set Stages=8 --set Depth=100 --set Stereo=100 \
  --automate Rate=0.3:2 --save-state "$out/phased.state" "$@"

# The editor showing what was rendered. Always on a display of the host's
# own (it starts and stops Xvfb) and in a home of the run's own (GNUstep's
# defaults, the plug-in's settings), so that the picture never depends on
# the desktop or the account it is run from, and the run leaves nothing in
# the account's home. What the editor's run says (GNUstep's notes on a
# display without a window manager among it) goes to a log, shown when the
# run fails.
editor_home=$(mktemp -d)
trap 'rm -rf "$editor_home"' EXIT
if ! env -u DISPLAY -u XDG_CONFIG_HOME HOME="$editor_home" "$host" editor "$module" --load-state "$out/phased.state" \
  --snapshot "$out/editor.png" >"$out/editor.log" 2>&1; then
  cat "$out/editor.log" >&2
  echo "run.sh: the editor's picture could not be taken (log: $out/editor.log)" >&2
  exit 1
fi

echo
echo "Written:"
echo "  sound:   $out/phased.wav (from $out/chord.wav)"
echo "  state:   $out/phased.state"
echo "  picture: $out/editor.png (the editor on that state)"
