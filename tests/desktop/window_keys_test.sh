#!/usr/bin/env bash
# The game by real key presses in a window: xdotool types into the game's window (under a window
# manager on a virtual display, as scripts/test runs it) from the title through the mode
# selection into a Drop game, pauses it, leaves it through the pause popup's menu button, goes
# back to the title, mutes and quits with Ctrl+Q. Each key is sent once the trace
# (written line by line in a windowed run) shows the screen it is meant for.
#
# Usage: window_keys_test.sh QUARVOS WORKDIR [COMMAND...]: the program, an empty folder of its
# own, and what to run the program under (an `env` with variables), if anything.
set -uo pipefail
program="$1" work="$2"
shift 2
trace="$work/trace.txt" state="$work/state.json"

"$@" "$program" --trace "$trace" --dump-state "$state" --data-dir "$work/data" &
pid=$!

fail() {
  echo "window keys test: $1" >&2
  [ -f "$trace" ] && sed 's/^/  trace: /' "$trace" >&2
  kill "$pid" 2> /dev/null
  exit 1
}
# seen N DETAIL: waits (at most 60 s, polling) until the trace has the line "<time> DETAIL" N times.
seen() {
  local n="$1" detail="$2" deadline=$((SECONDS + 60))
  until [ "$(grep -c -x -F -e "$detail" <(cut -d' ' -f2- "$trace" 2> /dev/null))" -ge "$n" ]; do
    kill -0 "$pid" 2> /dev/null || fail "the game ended before '$detail' (x$n)"
    ((SECONDS < deadline)) || fail "no '$detail' (x$n) in the trace after 60 s"
    sleep 0.1
  done
}
# press KEYS...: xdotool key names, one press and release each, into the focused window.
press() {
  xdotool key --clearmodifiers "$@" || fail "xdotool could not press $*"
}

seen 1 "scene MainScreen"
window="$(xdotool search --sync --pid "$pid" | tail -n 1)"
[ -n "$window" ] || fail "no window of the game"
xdotool windowactivate --sync "$window" || fail "the game's window cannot be activated"

press Return # play
seen 1 "scene MainScene"
press Down Return # the second mode, Drop
seen 1 "scene StartScene"
press Return # start
seen 1 "scene DropModeScene"
press p
seen 1 "key p"
press Down Down Return # the popup's menu button
seen 2 "scene MainScene"
press Escape
seen 2 "scene MainScreen"
press m
seen 1 "key m"
press ctrl+q
wait "$pid" || fail "the game exited with status $?"

for line in "bridge kxUM 10" "key ctrl+q"; do
  grep -q -x -F -e "$line" <(cut -d' ' -f2- "$trace") || fail "no '$line' in the trace"
done
for field in '"scene": "MainScreen"' '"focus": "Main_Play"' '"g_bMusic": false' \
  '"g_bSound": false'; do
  grep -q -F -e "$field" "$state" || fail "the state at the end has no $field"
done
echo "window keys test: passed"
