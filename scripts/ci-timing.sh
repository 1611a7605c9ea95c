#!/usr/bin/env bash
# What the test command costs as a CI machine with few cores meets it:
# clones the repository's committed state afresh, gives it an empty
# compiler cache of its own, runs scripts/test.sh in it pinned to the first
# CORES cores (taskset) while a busy loop runs on each of the machine's
# other cores (started and stopped here: a CI machine shares its memory and
# caches with other work), and prints its wall time, its CPU time (user +
# system of every process it ran), the machine's load during the run and
# its three slowest phases. With --warm it then removes the clone's build
# folders and runs the command again on the cache the first run filled.
# With --main it measures the main job (scripts/run.sh) instead.
#
#   scripts/ci-timing.sh [--cores N] [--warm] [--keep] [--main]
#
# Everything lives in one temporary folder (the clone, its cache, the logs),
# removed at the end unless --keep is given. Work of others on the machine
# shows in the load printed: beyond the busy loops, it says more about the
# machine than about the command (the CPU times much less so).
set -euo pipefail
cd "$(dirname "$0")/.."

cores=2
warm=0
keep=0
job=scripts/test.sh
while (($#)); do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --warm) warm=1; shift ;;
    --keep) keep=1; shift ;;
    --main) job=scripts/run.sh; shift ;;
    *) echo "usage: $0 [--cores N] [--warm] [--keep] [--main]" >&2; exit 2 ;;
  esac
done
if ! [[ $cores =~ ^[1-9][0-9]*$ ]] || ((cores > $(nproc --all))); then
  echo "ci-timing: --cores needs a number from 1 to $(nproc --all)" >&2
  exit 2
fi
command -v taskset >/dev/null || { echo "ci-timing: taskset is missing (package util-linux)" >&2; exit 1; }

work=$(mktemp -d)
busy=()
sampler=""
finish() {
  if [ -n "$sampler" ]; then
    kill "$sampler" 2>/dev/null || true
  fi
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  if ((!keep)); then
    rm -rf "$work"
  fi
}
trap finish EXIT
if ((keep)); then
  echo "ci-timing: working in $work (kept)"
fi
for ((core = cores; core < $(nproc --all); core++)); do
  taskset -c "$core" bash -c 'while :; do :; done' &
  busy+=($!)
done
# The commit checked out here, whichever branch or worktree it is on.
git clone --quiet --no-hardlinks --no-checkout "$PWD" "$work/clone"
git -C "$work/clone" checkout --quiet --detach "$(git rev-parse HEAD)"
echo "ci-timing: $job of $(git -C "$work/clone" log -1 --format='%h %s'), $cores core(s) (cores 0-$((cores - 1))), a busy loop on each of the ${#busy[@]} others, load $(cut -d' ' -f1-3 /proc/loadavg)"

times_file=$work/times
cpu_so_far() {
  # Not in a subshell: a forked shell counts none of its parent's children.
  times >"$times_file"
  cpu=$(awk 'NR == 2 { n = 0; for (i = 1; i <= 2; ++i) { split($i, t, "m"); n += t[1] * 60 + t[2] } printf "%.0f", n }' "$times_file")
}

# run <label>: the command in the clone, with the clone's own cache.
run() {
  local label=$1 log=$work/$1.log loads=$work/$1.load start before status=0
  start=$(date +%s)
  cpu_so_far
  before=$cpu
  # The machine's load (the one-minute average) every 30 s of the run.
  cut -d' ' -f1 /proc/loadavg >"$loads"
  while sleep 30; do cut -d' ' -f1 /proc/loadavg >>"$loads"; done &
  sampler=$!
  (cd "$work/clone" && env CCACHE_DIR="$work/ccache" taskset -c "0-$((cores - 1))" "$job") >"$log" 2>&1 ||
    status=$?
  kill "$sampler"
  wait "$sampler" 2>/dev/null || true
  sampler=""
  cpu_so_far
  local wall=$(($(date +%s) - start)) used=$((cpu - before))
  if ((status != 0)); then
    tail -n 40 "$log"
    echo "ci-timing: the $label run failed (status $status, log above)" >&2
    exit 1
  fi
  printf '%s: %d min %02d s wall, %d CPU-s (%s), load %s\n' "$label" $((wall / 60)) $((wall % 60)) "$used" \
    "$(awk -v w="$wall" -v c="$used" 'BEGIN { printf "%.1f cores busy on average", c / w }')" \
    "$(awk 'NR == 1 || $1 < low { low = $1 } $1 > high { high = $1 } { sum += $1 }
      END { printf "%.1f-%.1f (mean %.1f)", low, high, sum / NR }' "$loads")"
  [ "$job" = scripts/test.sh ] || return 0
  echo "  slowest phases:"
  sed -n 's/^test\.sh: phase \(.*\): \([0-9]*\) s wall, \([0-9]*\) CPU-s$/\2\t\3\t\1/p' "$log" | sort -t$'\t' -k1,1nr |
    head -n 3 | awk -F'\t' '{ printf "    %-28s %4d min %02d s wall, %6d CPU-s\n", $3, $1 / 60, $1 % 60, $2 }'
  echo "  ctest: $(grep -E '^[0-9]+% tests passed' "$log" | paste -sd';' -)"
}

run cold
if ((warm)); then
  rm -rf "$work/clone/build"
  run warm
fi
