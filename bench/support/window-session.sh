# Sourced by the bench scripts that run programs in a window of their own. It makes the scratch
# folder "$work" and stops, when the script ends, the program of program_pid and the Xvfb of
# xvfb_pid and removes "$work". start_xvfb NUMBER WHO starts an Xvfb of 1280x1024x24 on display
# NUMBER (or on the first free one when NUMBER is empty), sets xvfb_pid and DISPLAY, and waits
# until it answers; its log goes to "$work/xvfb.log".
work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -TERM "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  local number=$1 who=$2
  if [ -n "$number" ]; then
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
  else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    number=$(cat "$work/display")
  fi
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "$who: Xvfb did not start" >&2
  exit 1
}
