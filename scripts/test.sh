#!/usr/bin/env bash
# Every test: installs what is needed, builds the tests and the benchmarks
# with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test and
# each benchmark briefly, then builds the concurrency tests with
# ThreadSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each phase's wall time and CPU time (user + system of what it ran), printed
# as it ends (scripts/ci-timing.sh reads them). The shell's own "times"
# counts the children it waited for.
times_file=$(mktemp)
# The children's user + system seconds in what "times" wrote to the file.
children_cpu() {
  awk 'NR == 2 { n = 0; for (i = 1; i <= 2; ++i) { split($i, t, "m"); n += t[1] * 60 + t[2] } printf "%.1f", n }' "$1"
}
cpu_so_far() {
  # Not in a subshell: a forked shell counts none of its parent's children.
  times >"$times_file"
  cpu=$(children_cpu "$times_file")
}
phase() {
  local name=$1 start before
  shift
  start=$(date +%s.%N)
  cpu_so_far
  before=$cpu
  "$@"
  cpu_so_far
  awk -v name="$name" -v start="$start" -v now="$(date +%s.%N)" -v before="$before" -v after="$cpu" \
    'BEGIN { printf "test.sh: phase %s: %.0f s wall, %.0f CPU-s\n", name, now - start, after - before }'
}

phase "packages" scripts/setup.sh
jobs=$(nproc)

# Compiler cache entries name paths relative to the clone, so they serve any
# clone wherever it lies.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

# The programs keep GNUstep's defaults (and the lock each write of them
# takes), their settings and caches below HOME (the framework points
# GNUstep, which reads the account's home, there): the tests and benchmarks
# get a fresh home (with no application icon) for each run, never the
# user's, so that runs beside each other share nothing.
gui_home=$(mktemp -d)
tsan_build=""
tsan_log=$(mktemp)
tsan_times=$(mktemp)
stop_tsan_build() {
  if [ -n "$tsan_build" ]; then
    kill -- "-$tsan_build" 2>/dev/null || true
    wait "$tsan_build" 2>/dev/null || true
  fi
}
trap 'stop_tsan_build; rm -rf "$gui_home" "$times_file" "$tsan_log" "$tsan_times"' EXIT
mkdir -p "$gui_home/GNUstep/Defaults"
printf '{\n  GSSuppressAppIcon = YES;\n}\n' >"$gui_home/GNUstep/Defaults/NSGlobalDomain.plist"
gui_env=(env HOME="$gui_home" XDG_CONFIG_HOME="$gui_home/.config" TESSEL_DISPLAY_REQUIRED=1)

# The ASan+UBSan tree keeps the asserts, as Debug and RelWithDebInfo trees
# do, and is the only one that compiles every test: its build also compiles
# each test source a second time with NDEBUG defined, syntax only, as a
# Release or MinSizeRel tree compiles it (TESSEL_NDEBUG_CHECK, on there:
# cmake/ndebug-check.sh), so that a test that compiles only with the asserts
# on fails here. That costs the build about 430 CPU-seconds cold (144
# compilations, a quarter of what compiling the tests costs there), under
# four minutes on two cores; warm, the compiler cache serves them (about 90
# CPU-seconds). The whole cold build under NDEBUG, a tree of its own, would
# cost as much as the ASan tree again.
phase "ASan+UBSan configure" cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_SANITIZE=address -DTESSEL_WERROR=ON -DTESSEL_BUILD_BENCH=ON
phase "ASan+UBSan build" cmake --build build/asan
# The TSan tree is configured and built beside the ASan tests, scheduled
# only on CPU time nothing else wants (SCHED_IDLE): the tests leave the
# cores idle for moments (a test waiting on its display, its window manager
# or a child), which the build takes, and it yields to them otherwise. It
# stays in the command's session: with the kernel's scheduler autogroups
# (Debian's default) a session of its own (setsid) is a group of its own,
# which gets its share of the cores whatever its priority (a busy loop
# started so, at nice 19, took 51 % of a core from a plain one; in the
# session at SCHED_IDLE, 0.4 %). Its own process group (job control), so
# that it is stopped when the command ends early.
tsan_wanted=false
if find tests -name '*Threads.cpp' -o -name '*Threads.mm' | grep -q .; then
  tsan_wanted=true
  tsan_start=$(date +%s.%N)
  # It notes its own CPU time and end, as no phase can.
  set -m
  chrt --idle 0 bash -c '
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTESSEL_SANITIZE=thread -DTESSEL_WERROR=ON &&
      cmake --build build/tsan --target tessel_thread_tests
    status=$?
    times >"$1"
    date +%s.%N >>"$1"
    exit $status' tsan-build "$tsan_times" </dev/null >"$tsan_log" 2>&1 &
  tsan_build=$!
  set +m
fi

# GUI and OpenGL tests draw on an Xvfb display that the wrapper starts and stops.
asan_tests() {
  (cd build/asan && "${gui_env[@]}" ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs")
}
phase "ASan+UBSan ctest" asan_tests

# The smoke run proves that each benchmark runs, and runs it under the
# sanitizers; its figures mean nothing. Benchmarks are measured in the
# release tree, as the product ships (scripts/configure-release.sh, then
# ninja -C build/release tessel_benchmarks): a tree of its own here would
# compile every library a third time for nothing but the smoke runs.
smoke_runs() {
  # One display for them all (a display costs two CPU-seconds to set up),
  # as many at a time as the tests ran. A benchmark that skips with an error
  # still exits 0. A failing one's output is shown whole, and fails the phase.
  "${gui_env[@]}" scripts/with-display.sh bash -c '
    # Each benchmark named, one after the other.
    smoke() {
      local bench out
      if [[ $1 == own-display:* ]]; then
        scripts/with-display.sh bash -c "smoke \"\$1\"" smoke "${1#own-display:}"
        return
      fi
      for bench in $1; do
        [ -x "$bench" ] || continue
        if ! out=$(tests/support/run-unsymbolized.sh "$bench" --benchmark_min_time=0.01 2>&1) ||
          grep -q "ERROR OCCURRED" <<<"$out"; then
          printf "smoke run failed: %s\n%s\n" "$bench" "$out"
          return 1
        fi
        echo "smoke run: $bench"
      done
    }
    export -f smoke
    # Those that move the pointer through the server run one after the
    # other, on a display of their own: a move meant for one window could
    # reach the other, and a window another benchmark maps over theirs takes
    # the moves meant for it. The longest of all (a third of their time)
    # first, so that it does not run alone at the end.
    pointer="build/asan/bench/bench_skin_scale build/asan/bench/bench_editor_hot_paths"
    {
      printf "own-display:%s\0" "$pointer"
      for bench in build/asan/bench/bench_*; do
        case " $pointer " in
        *" $bench "*) ;;
        *) printf "%s\0" "$bench" ;;
        esac
      done
    } | xargs -0 -n 1 -P "$1" bash -c "smoke \"\$1\"" smoke' smoke "$jobs"
}
phase "benchmark smoke runs" smoke_runs

if $tsan_wanted; then
  # What is left of it once the smoke runs end (its CPU time is counted in
  # the phase it ended in; its own figures are printed apart).
  tsan_build_wait() {
    local status=0 pid
    # Alone now: at the ordinary priority again (what runs in its group, and
    # so what that starts), which other work on the machine would starve
    # otherwise.
    for pid in $(pgrep -g "$tsan_build" || true); do
      chrt --other --all-tasks --pid 0 "$pid" 2>/dev/null || true
    done
    wait "$tsan_build" || status=$?
    tsan_build=""
    if ((status != 0)); then
      cat "$tsan_log"
      return "$status"
    fi
    awk -v start="$tsan_start" -v end="$(sed -n 3p "$tsan_times")" -v cpu="$(children_cpu "$tsan_times")" \
      'BEGIN { printf "test.sh: the TSan configure and build beside the ASan tests: %.0f s wall, %.0f CPU-s\n", end - start, cpu }'
  }
  phase "TSan configure and build (the rest, beside the ASan tests)" tsan_build_wait
  tsan_tests() {
    (cd build/tsan && "${gui_env[@]}" ../../scripts/with-display.sh ctest --output-on-failure -j "$jobs" -L threads)
  }
  phase "TSan ctest" tsan_tests
fi
