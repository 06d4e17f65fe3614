#!/usr/bin/env bash
# What the program plays, captured through SDL's disk audio driver, compared between programs.
#
#   bench/sound_capture.sh first-program second-program
#
# Each program (with its game.dat beside it) runs with a fresh home in an Xvfb window of its own
# (SDL's x11 driver, the disk audio driver writing raw samples to a file); the first screen is
# answered with Return twice (English, sound on), and the main menu's music plays for
# SOUND_CAPTURE_SECONDS (default 6). The captures are compared from their first sound on (what a
# device writes while nothing plays is silence, and a device closed meanwhile writes nothing):
# the report names the bytes both hold (but the last device buffer, written as the run ends) and
# whether they are the same, or where they first differ.
# SOUND_CAPTURE_DISPLAY picks the display number (default: the first free one).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 first-program second-program" >&2; exit 2; }

seconds=${SOUND_CAPTURE_SECONDS:-6}
# shellcheck source=bench/support/window-session.sh
source bench/support/window-session.sh  # the scripts run from the repository root

capture() { # program output-file
  local home="$work/home-$RANDOM"
  mkdir -p "$home/data" "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  env XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" \
    "$1" >"$work/program.log" 2>&1 &
  program_pid=$!
  local window=
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$program_pid" --onlyvisible 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "sound_capture: no window appeared" >&2; exit 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 6  # the splashes
  xdotool key --clearmodifiers Return  # English
  sleep 1
  xdotool key --clearmodifiers Return  # sound: yes
  sleep "$seconds"
  kill -TERM "$program_pid"
  wait "$program_pid" || true
  program_pid=
}

start_xvfb "${SOUND_CAPTURE_DISPLAY:-}" sound_capture
capture "$(realpath "$1")" "$work/first.raw"
capture "$(realpath "$2")" "$work/second.raw"
python3 - "$work/first.raw" "$work/second.raw" "$1" "$2" <<'PY'
import sys

def from_first_sound(path):
    data = open(path, "rb").read()
    start = next((i for i, b in enumerate(data) if b != 0), len(data))
    return data[start - start % 4:]  # whole 16-bit stereo frames

# The last device buffer straddles the end of the run (the closing stops the sound), so it is
# left out.
last_buffer = 1024 * 4
first, second = from_first_sound(sys.argv[1]), from_first_sound(sys.argv[2])
common = max(min(len(first), len(second)) - last_buffer, 0)
differ = next((i for i in range(common) if first[i] != second[i]), None)
print(f"{sys.argv[3]}: {len(first)} bytes from the first sound on")
print(f"{sys.argv[4]}: {len(second)} bytes from the first sound on")
if common == 0:
    print("nothing was heard")
    sys.exit(1)
if differ is None:
    print(f"the same over the {common} bytes both hold ({common / 4 / 44100:.2f} s)")
else:
    print(f"they differ first at byte {differ} of {common} ({differ / 4 / 44100:.2f} s)")
    sys.exit(1)
PY
