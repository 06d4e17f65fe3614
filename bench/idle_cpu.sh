#!/usr/bin/env bash
# Idle processor use of the program: starts it with its first screen showing, waits until the
# start-up (the logo splash and the game's own start) is over, then reports the processor time
# it used over the next 10 s as CPU seconds per wall second. The target is below 0.03.
#
#   bench/idle_cpu.sh [path to sunnybeads]   (default: build/release/sunnybeads, built first)
#
# Runs headless with SDL's dummy drivers unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-}
if [ -z "$program" ]; then
  program=build/release/sunnybeads
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUNNYBEADS_TESTS=OFF \
    -DSUNNYBEADS_BENCH=OFF >/dev/null
  cmake --build build/release -j"$(nproc)" >/dev/null
fi

startup_seconds=${IDLE_CPU_STARTUP:-5}
measure_seconds=${IDLE_CPU_SECONDS:-10}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  XDG_RUNTIME_DIR="$runtime" "$program" &
pid=$!

ticks_per_second=$(getconf CLK_TCK)
# utime + stime of the process, in clock ticks (fields 14 and 15 of /proc/<pid>/stat, counted
# after the command name, which may hold blanks).
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }

sleep "$startup_seconds"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle_cpu: the program ended during start-up" >&2
  exit 1
fi
before=$(cpu_ticks)
started=$(date +%s.%N)
sleep "$measure_seconds"
after=$(cpu_ticks)
ended=$(date +%s.%N)
kill -TERM "$pid"
wait "$pid" || true

awk -v b="$before" -v a="$after" -v t="$ticks_per_second" -v s="$started" -v e="$ended" 'BEGIN {
  cpu = (a - b) / t; wall = e - s
  printf "idle CPU: %.3f CPU s over %.2f wall s = %.4f CPU s per wall s (target < 0.03)\n", cpu, wall, cpu / wall
}'
