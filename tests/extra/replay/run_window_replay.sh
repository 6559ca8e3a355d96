#!/usr/bin/env bash
# run_window_replay.sh QUORVEL SCRIPT XVFB_RUN -- replays in the window under a virtual X display:
# the window plays a headless recording to the same fingerprint as the headless replay (fast,
# and stopped at a frame for a screenshot); the window keeps its own play in memory and F9
# (sent with xdotool when it is installed), a failed check and a crash write it out where the
# program says. Exit 77 (skipped) when xvfb-run is missing.
set -uo pipefail
quorvel="$1"
script="$2"
xvfb="${3:-}"
if [ -z "$xvfb" ] || [ ! -x "$xvfb" ]; then
  echo "xvfb-run not found: skipped"
  exit 77
fi
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
printed() { grep '^{"fingerprint"' "$1" | tail -n 1; }
recorded() { sed -n 's/^fingerprint //p' "$1"; }
export SDL_AUDIODRIVER=dummy

# ---- a headless recording played in the window and headless --------------------------------
# To frame 1700: the purchase is answered by then (the spin is left out, to keep the test short).
"$quorvel" --headless --scene success --level 1 --frames 1700 --seed 11 --store "$work/run.sqlite" \
  --script "$script" --record "$work/run.replay" >/dev/null 2>&1 || fail "the scripted run did not exit 0"
"$quorvel" --replay "$work/run.replay" --headless >"$work/headless.out" 2>/dev/null || fail "the headless replay failed"
"$xvfb" -a "$quorvel" --replay "$work/run.replay" --speed 100 --check >"$work/window.out" 2>"$work/window.err"
rc=$?
[ "$rc" = 0 ] || { fail "the window's replay --check exited $rc"; tail -n 3 "$work/window.err"; }
[ -n "$(printed "$work/window.out")" ] && [ "$(printed "$work/window.out")" = "$(printed "$work/headless.out")" ] ||
  fail "window and headless replays differ: $(printed "$work/window.out") / $(printed "$work/headless.out")"
[ "$(printed "$work/window.out")" = "$(recorded "$work/run.replay")" ] || fail "the window's replay does not end as recorded"
# Stopped at a frame, with a picture of it: the same state as headless stopped there.
"$xvfb" -a "$quorvel" --replay "$work/run.replay" --speed 100 --frames 1000 --screenshot "$work/map.png" \
  >"$work/shot.out" 2>/dev/null || fail "the window's replay to frame 1000 did not exit 0"
"$quorvel" --replay "$work/run.replay" --headless --frames 1000 >"$work/shot-headless.out" 2>/dev/null
[ -s "$work/map.png" ] || fail "no screenshot at frame 1000"
grep -q '"frame":1000,' "$work/shot.out" || fail "the window's replay did not stop at frame 1000: $(printed "$work/shot.out")"
[ "$(printed "$work/shot.out")" = "$(printed "$work/shot-headless.out")" ] || fail "stopped at frame 1000, window and headless differ"

# wait_for_log FILE TEXT: waits (up to 60 s, as a loaded machine may take) until the window's log
# FILE holds TEXT.
wait_for_log() {
  for _ in $(seq 1 600); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
}

# ---- the window's own replay: F9 -------------------------------------------------------------
if command -v xdotool >/dev/null; then
  cat >"$work/f9.sh" <<EOF
"$quorvel" --store "$work/f9/a.sqlite" --frames 600 >"$work/f9.out" 2>"$work/f9.err" &
pid=\$!
wid=\$(xdotool search --sync --pid \$pid | head -n 1)
$(declare -f wait_for_log)
wait_for_log "$work/f9.err" um_starlvel  # the game is up
sleep 2
xdotool mousemove --window \$wid 270 500 click 1
sleep 0.5
xdotool key --window \$wid F9
wait \$pid
EOF
  "$xvfb" -a bash "$work/f9.sh" || fail "the window run with F9 did not exit 0"
  saved="$(sed -n 's/^quorvel: the replay of this run so far is in //p' "$work/f9.err")"
  if [ -z "$saved" ] || [ ! -s "$saved" ]; then
    fail "F9 saved no replay: $(cat "$work/f9.err" | tail -n 3)"
  else
    case "$saved" in "$work/f9/replays/window-"*) ;; *) fail "F9 did not save beside the store: $saved" ;; esac
    grep -q '^[0-9]* down 0 ' "$saved" || fail "the click is not in the F9 replay"
    "$quorvel" --replay "$saved" --headless --check >/dev/null 2>"$work/f9play.err" ||
      fail "the F9 replay does not end as recorded: $(tail -n 3 "$work/f9play.err")"
  fi
else
  echo "xdotool not found: F9 not tried"
fi

# ---- a failed check at the end of a window run -----------------------------------------------
echo "40 down 400 328" >"$work/tap.txt"
echo "42 up 400 328" >>"$work/tap.txt"
QUORVEL_FORCE_CHECK_FAILURE=1 "$xvfb" -a "$quorvel" --store "$work/c/a.sqlite" --frames 120 --script "$work/tap.txt" \
  >/dev/null 2>"$work/check.err"
kept="$(sed -n 's/^quorvel: the replay of this run is in //p' "$work/check.err")"
if [ -z "$kept" ] || [ ! -s "$kept" ]; then
  fail "a failed check in the window left no replay: $(tail -n 3 "$work/check.err")"
else
  "$quorvel" --replay "$kept" --headless --check >/dev/null 2>"$work/checkplay.err"
  rc=$?
  [ "$rc" = 1 ] || fail "the window's failed check replayed with exit $rc, not 1"
fi

# ---- a crash writes the replay held in memory --------------------------------------------------
cat >"$work/crash.sh" <<EOF
"$quorvel" --store "$work/k/a.sqlite" --script "$work/tap.txt" >"$work/crash.out" 2>"$work/crash.err" &
pid=\$!
$(declare -f wait_for_log)
wait_for_log "$work/crash.err" '天'  # the tap (frames 40 to 42) opened what counts the days
kill -SEGV \$pid
wait \$pid
echo "exit \$?" >"$work/crash.rc"
EOF
"$xvfb" -a bash "$work/crash.sh"
[ "$(cat "$work/crash.rc")" = "exit 139" ] || fail "the crashed window did not die of its signal: $(cat "$work/crash.rc")"
crashed="$(sed -n 's/^quorvel: the replay of this run is in //p' "$work/crash.err")"
if [ -z "$crashed" ] || [ ! -s "$crashed" ]; then
  fail "the crash left no replay: $(tail -n 3 "$work/crash.err")"
else
  grep -q '^crash 11 [0-9]*$' "$crashed" || fail "the crash replay does not end with its signal and frame"
  grep -q '^[0-9]* up 0 400 328$' "$crashed" || fail "the crash replay lost the tap"
  "$quorvel" --replay "$crashed" --headless --check >/dev/null 2>"$work/crashplay.err"
  rc=$?
  [ "$rc" = 3 ] || fail "a crash replay that did not crash again exited $rc, not 3"
  grep -q "the recording died in frame" "$work/crashplay.err" || fail "the crash replay's check did not say the recording died"
fi

[ "$failures" = 0 ] && echo "window replays under Xvfb: all checks passed"
[ "$failures" = 0 ]
