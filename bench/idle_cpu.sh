#!/usr/bin/env bash
# Idle processor use and memory of the program, headless and in a real window, side by side.
#
#   bench/idle_cpu.sh [sunnybeads ...]   (default: build/release/sunnybeads, built first)
#
# Several programs given (each with its game.dat beside it) are measured side by side, one
# after the other in each setting. Each run starts the program with a fresh home and reports CPU
# seconds per wall second (utime + stime from /proc) and wake-ups per second (voluntary context
# switches from /proc/<pid>/task/*/status), in all and per thread (by thread name; a thread that
# ended during the measurement is not counted), for these states:
#   first 4 s     from the start: the two start-up splashes (CPU only)
#   first screen  the question that follows them (headless: no input reaches the program)
#   main menu, level with a selected bead, in-game menu, inactive window   (window only: reached
#                 with xdotool; sound on, so the menu music and the level's tune play; inactive:
#                 the input focus is taken away from the window, over the in-game menu)
#   main menu, sound off   (window only: a run of its own that answers the sound question "No")
# and the peak resident memory (VmHWM) and thread count at the end.
#
# "window" runs under an Xvfb of its own (1280x1024x24, SDL's x11 driver), started and stopped
# here; IDLE_CPU_DISPLAY picks its display number (default: the first free one). IDLE_CPU_SECONDS
# is the measuring time per state (default 5), IDLE_CPU_RENDERERS the SDL render drivers to
# compare in the window (default: the program's own choice; e.g. "default software opengl").
# Targets: under 0.02 after the splashes, under 0.05 over the first 4 s, under 40 MiB; in the
# window at most 30 wake-ups per second on the first screen, and none in the inactive window
# apart from sound that plays.
set -euo pipefail
cd "$(dirname "$0")/.."

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(build/release/sunnybeads)
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUNNYBEADS_TESTS=OFF \
    -DSUNNYBEADS_BENCH=OFF >/dev/null
  cmake --build build/release -j"$(nproc)" >/dev/null
fi
for i in "${!programs[@]}"; do programs[i]=$(realpath "${programs[i]}"); done
program=

measure_seconds=${IDLE_CPU_SECONDS:-5}
settle_seconds=1
renderers=${IDLE_CPU_RENDERERS:-default}
# shellcheck source=bench/support/window-session.sh
source bench/support/window-session.sh  # the scripts run from the repository root

ticks_per_second=$(getconf CLK_TCK)
# utime + stime in clock ticks (fields 14 and 15 of /proc/<pid>/stat, counted after the command
# name, which may hold blanks).
cpu_ticks() { sed 's/^.*) //' "/proc/$program_pid/stat" | awk '{ print $12 + $13 }'; }
status_field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$program_pid/status"; }
# One line per thread: "tid name voluntary-switches" (blanks in names become "_").
thread_switches() {
  local task name switches
  for task in "/proc/$program_pid"/task/*; do
    name=$(tr ' ' _ <"$task/comm" 2>/dev/null) || continue
    switches=$(awk '$1 == "voluntary_ctxt_switches:" { print $2 }' "$task/status" 2>/dev/null) ||
      continue
    echo "${task##*/} $name $switches"
  done
}
now() { date +%s.%N; }
alive() { kill -0 "$program_pid" 2>/dev/null; }

# Prints "label cpu-per-wall-second" for the CPU used between two samples.
report() { # label ticks-before ticks-after wall-before wall-after
  awk -v l="$1" -v b="$2" -v a="$3" -v s="$4" -v e="$5" -v t="$ticks_per_second" \
    'BEGIN { printf "  %-30s %.4f CPU s per wall s\n", l, ((a - b) / t) / (e - s) }'
}

# Prints the wake-ups per second between two thread samples (files of thread_switches lines): in
# all, then per thread name (threads of one name added up), for the threads alive at the end.
report_wakeups() { # before-file after-file wall-before wall-after
  awk -v s="$3" -v e="$4" '
    FNR == NR { before[$1] = $3; next }
    { n = $3 - ($1 in before ? before[$1] : 0); total += n; byName[$2] += n }
    END {
      line = sprintf("    %-28s %6.1f wake-ups per s:", "", total / (e - s))
      for (name in byName) line = line sprintf(" %s %.1f", name, byName[name] / (e - s))
      print line
    }' "$1" "$2"
}

measure_state() { # label
  sleep "$settle_seconds"
  alive || { echo "  $1: the program ended" >&2; return 1; }
  local before started ended
  thread_switches >"$work/switches.before"
  before=$(cpu_ticks)
  started=$(now)
  sleep "$measure_seconds"
  local after
  after=$(cpu_ticks)
  thread_switches >"$work/switches.after"
  ended=$(now)
  report "$1" "$before" "$after" "$started" "$ended"
  report_wakeups "$work/switches.before" "$work/switches.after" "$started" "$ended"
}

start_program() { # extra environment assignments...
  local home="$work/home-$RANDOM"
  mkdir -p "$home/data" "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  env XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    "$@" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
}

first_four_seconds() {
  local started=$1
  sleep "$(awk -v s="$started" -v n="$(now)" 'BEGIN { r = 4 - (n - s); print (r > 0 ? r : 0) }')"
  alive || { echo "  the program ended during start-up" >&2; cat "$work/program.log" >&2; return 1; }
  report "first 4 s" 0 "$(cpu_ticks)" "$started" "$(now)"
}

end_program() {
  printf '  %-30s %s MiB peak resident, %s threads\n' "memory" \
    "$(awk -v k="$(status_field VmHWM)" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(status_field Threads)"
  kill -TERM "$program_pid"
  wait "$program_pid" || true
  program_pid=
}

run_headless() {
  echo "headless (SDL dummy drivers): $program"
  local started
  started=$(now)
  start_program SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  first_four_seconds "$started"
  sleep 1  # the rest of the start-up
  measure_state "first screen"
  end_program
}


# Window-relative pixel of the centre of device pixel (x, y), for a 240 x 320 screen shown at
# the largest whole scale, centred.
window=
scale=1
offset_x=0
offset_y=0
find_window() {
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$program_pid" --onlyvisible 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "idle_cpu: no window appeared" >&2; return 1; }
  local width height
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  width=$WIDTH
  height=$HEIGHT
  scale=$((width / 240 < height / 320 ? width / 240 : height / 320))
  [ "$scale" -ge 1 ] || scale=1
  offset_x=$(((width - 240 * scale) / 2))
  offset_y=$(((height - 320 * scale) / 2))
  xdotool mousemove --window "$window" 1 1 windowfocus --sync "$window" 2>/dev/null || true
}
press() { xdotool key --clearmodifiers "$1"; }
# Without a window manager the focus goes back to the root window: the program's window loses it.
take_focus_away() { xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -n1)"; }
tap() { # device x, device y; the game samples input once per 42 ms step
  xdotool mousemove --window "$window" $((offset_x + $1 * scale + scale / 2)) \
    $((offset_y + $2 * scale + scale / 2)) mousedown 1 sleep 0.1 mouseup 1
}

# Starts the program in the Xvfb with the render driver ("default": the program's own choice)
# and reports its first four seconds.
start_in_window() {
  local renderer=$1
  local extra=(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy)
  [ "$renderer" != default ] && extra+=("SDL_RENDER_DRIVER=$renderer")
  local started
  started=$(now)
  start_program "${extra[@]}"
  find_window
  first_four_seconds "$started"
}

run_window() { # render driver
  echo "window (Xvfb 1280x1024x24, SDL x11 driver, renderer: $1): $program"
  start_in_window "$1"
  sleep 1
  measure_state "first screen (language)"
  press Return  # English
  sleep 1
  press Return  # sound: yes
  measure_state "main menu"
  press Return  # progress game
  sleep 1
  press Return  # the level intro's start
  sleep 1
  local bead
  bead=$(bench/support/bead_cell.py "$window" "$scale" "$offset_x" "$offset_y" || echo "120 140")
  # shellcheck disable=SC2086
  tap $bead  # a bead of the first level
  measure_state "level, a bead selected"
  press Escape  # the in-game menu
  measure_state "in-game menu"
  take_focus_away
  measure_state "inactive window"
  end_program
}

run_window_sound_off() { # render driver
  echo "window, sound off (renderer: $1): $program"
  start_in_window "$1" >/dev/null
  sleep 2
  press Return  # English
  sleep 1
  press Escape  # sound: no
  measure_state "main menu, sound off"
  end_program
}

for program in "${programs[@]}"; do run_headless; done
start_xvfb "${IDLE_CPU_DISPLAY:-}" idle_cpu
for renderer in $renderers; do
  for program in "${programs[@]}"; do run_window "$renderer"; done
  for program in "${programs[@]}"; do run_window_sound_off "$renderer"; done
done
