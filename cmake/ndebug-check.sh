#!/usr/bin/env bash
# Compiler launcher of the tests in a tree that keeps the asserts
# (TESSEL_NDEBUG_CHECK, on in the ASan+UBSan tree): runs the compilation it
# is given, then compiles the same source once more with NDEBUG defined,
# syntax and semantics only (no object), as a Release or MinSizeRel tree
# compiles it. A source that compiles only with the asserts on (a name that
# a header declares only without NDEBUG, a variable that only an assert
# reads, under -Werror) fails its step. The second compilation goes through
# the compiler cache as the first does (ccache keeps syntax-only results).
#
#   ndebug-check.sh <compiler launcher and compiler> <arguments>...
set -uo pipefail

"$@" || exit

# NDEBUG comes from ndebug-check.h, read after the source's precompiled
# header: GoogleTest's, which would not serve a compilation with NDEBUG on
# its command line (NDEBUG changes what its debug death-test macros do, not
# the names it declares); read so, it saves the compilation reading
# GoogleTest's text again, a sixth of its time. The second compilation's
# object is never written, its dependency file removed.
check=()
output=""
depfile=""
next=""
for arg in "$@"; do
  case $next in
    -o)
      output=$arg
      arg=$arg.ndebug
      ;;
    -MF)
      depfile=$arg.ndebug
      arg=$depfile
      ;;
  esac
  next=""
  case $arg in
    -DNDEBUG) exit 0 ;;  # compiled so already
    -o | -MF) next=$arg ;;
  esac
  check+=("$arg")
done
case $output in
  *.gch) exit 0 ;;  # the precompiled header itself
esac

status=0
"${check[@]}" -include "$(dirname "$0")/ndebug-check.h" -fsyntax-only || status=$?
[ -z "$depfile" ] || rm -f "$depfile"
if ((status != 0)); then
  # Its object goes too: one newer than its sources would count as built at
  # the next run, which would then pass.
  [ -z "$output" ] || rm -f "$output"
  echo "ndebug-check: ${output:-the source} compiles with the asserts on but not with NDEBUG defined (above)" >&2
fi
exit $status
