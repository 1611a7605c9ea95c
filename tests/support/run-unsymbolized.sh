#!/usr/bin/env bash
# Runs a test program of the AddressSanitizer tree with the sanitizers'
# symbolizer off, and once more with it on if the run reported a fault.
#
#   tests/support/run-unsymbolized.sh <program> [arguments...]
#
# At exit the leak check matches every leaked block's stack against the
# suppressions (GNUstep's and the Objective-C run time's blocks, which they
# never free, by library). A library name matches without symbolizing, but
# each stack's first frame (the allocator, in the sanitizer's own library)
# is symbolized all the same, and the first symbolization reads the line
# tables of every module the process has loaded: 1.3 of the 2.3 CPU-seconds
# a short GUI test process costs. Without it a report names each frame by
# module and offset only, so a run that reported a fault is run again with
# the symbolizer on, to show where. The status is the first run's: a fault
# that does not come back is still a failure.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}symbolize=0" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if ((status != 0)) && grep -Eq 'Sanitizer|runtime error' "$log"; then
  echo "run-unsymbolized: a sanitizer reported a fault (status $status); again with the report symbolized:"
  "$@" 2>&1
fi
exit "$status"
