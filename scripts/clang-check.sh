#!/usr/bin/env bash
# Compiles the C++ sources of the libraries (and with --tests those of the
# tests) with Clang under the project's own flags (-Wall -Wextra -Werror,
# C++17), syntax and semantics only (no objects), from the compile commands
# of a tree already built (the release tree first). Clang is not part of
# the test command: it would compile every file a fourth time.
#
#   scripts/clang-check.sh [--tests] [-j N] [REGEX]
#
# REGEX limits the files checked (a path fragment). The Objective-C++ files
# (.mm) are left out: they need the options a Clang tree gets from its
# configuration (scripts/clang-build.sh builds and tests everything).
set -euo pipefail
cd "$(dirname "$0")/.."

tests=0
jobs=$(nproc)
filter=""
while (($#)); do
  case $1 in
    --tests) tests=1; shift ;;
    -j) jobs=$2; shift 2 ;;
    -*) echo "usage: $0 [--tests] [-j N] [REGEX]" >&2; exit 2 ;;
    *) filter=$1; shift ;;
  esac
done
command -v clang++ >/dev/null || { echo "clang-check: clang++ is missing (package clang)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "clang-check: python3 is missing" >&2; exit 1; }

# A tree that was built (the formula parser's generated headers exist) and
# holds the files asked for: the test trees hold the tests' commands too.
tree=""
for candidate in build/release build/asan build/tsan; do
  if [ -f "$candidate/compile_commands.json" ] && [ -d "$candidate/Tessel/SkinEngine/generated" ] &&
    { ((!tests)) || grep -q '"file": ".*/tests/' "$candidate/compile_commands.json"; }; then
    tree=$candidate
    break
  fi
done
if [ -z "$tree" ]; then
  echo "clang-check: build a tree first (scripts/test.sh or scripts/run.sh)" >&2
  exit 1
fi

list=$(mktemp)
trap 'rm -f "$list"' EXIT
python3 - "$tree/compile_commands.json" "$tests" "$filter" >"$list" <<'EOF'
import json, re, shlex, sys
entries = json.load(open(sys.argv[1]))
tests, pattern = sys.argv[2] == "1", sys.argv[3]
for entry in entries:
    path = entry["file"]
    if not path.endswith(".cpp") or "/build/" in path:
        continue
    if ("/tests/" in path) != tests:
        continue
    if pattern and not re.search(pattern, path):
        continue
    words = shlex.split(entry["command"])
    command, skip = ["clang++"], False
    for word in words[1:]:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT"):
            skip = True
        elif word in ("-c", "-MD") or word.endswith("ccache") or word.startswith("CCACHE_") or word == "env":
            pass
        elif word == "-include" or word.startswith("-Winvalid-pch"):
            # GCC's precompiled header; Clang reads the headers themselves.
            skip = word == "-include"
        else:
            command.append(word)
    print("cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(command) + " -fsyntax-only")
EOF
count=$(wc -l <"$list")
echo "clang-check: $count files with $(clang++ --version | head -n 1)"
failed=0
tr '\n' '\0' <"$list" | xargs -0 -P "$jobs" -I{} sh -c '{} 2>&1' | tee "$list.out" || failed=1
if grep -q 'error:\|warning:' "$list.out" || ((failed)); then
  rm -f "$list.out"
  echo "clang-check: Clang found faults (above)" >&2
  exit 1
fi
rm -f "$list.out"
echo "clang-check: $count files compile with Clang without a warning"
