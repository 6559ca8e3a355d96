#!/usr/bin/env bash
# run_window.sh QUORVEL PNG_RGB_PY XVFB_RUN -- the window program under Xvfb with a script.
# Exit 77 (skipped) when xvfb-run is missing.
set -uo pipefail
quorvel="$1"
png="python3 $2"
xvfb="${3:-}"
if [ -z "$xvfb" ] || [ ! -x "$xvfb" ]; then
  echo "xvfb-run not found: skipped"
  exit 77
fi
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# touches_then_shot SCRIPT PNG: the window script's input without its screenshots, and one
# screenshot at frame 120, so another run can be compared with the window's last frame.
touches_then_shot() {
  grep -v screenshot "$work/script.txt" > "$1"
  echo "120 screenshot $2" >> "$1"
}

# A tap on the menu's play button, a drag, the back key, a trip to the background and back, and
# a screenshot before and at the end.
cat > "$work/script.txt" <<SCRIPT
# the menu, then a tap on its play button
60 screenshot $work/menu60.png
70 down 400 328
72 up 400 328
80 down 200 600
85 move 300 600
90 up 400 600
95 back
100 background
104 foreground
120 screenshot $work/window120.png
SCRIPT

export SDL_AUDIODRIVER=dummy
if ! "$xvfb" -a "$quorvel" --seed 7 --store "$work/a.db" --script "$work/script.txt" --frames 120 \
    > "$work/window.log" 2>&1; then
  fail "the window run with a script did not exit 0"; tail -n 20 "$work/window.log"
fi
for shot in menu60 window120; do
  if [ ! -s "$work/$shot.png" ]; then fail "no $shot.png written"; continue; fi
  colours="$($png colours "$work/$shot.png")" || { fail "$shot.png unreadable"; continue; }
  [ "$colours" -gt 1000 ] || fail "$shot.png looks blank ($colours colours)"
done

# The same frames without a window give (nearly) the same picture.
if "$quorvel" --headless --seed 7 --store "$work/b.db" --frames 120 --window 540x960 \
    --screenshot "$work/headless120.png" > /dev/null 2>&1 && [ -s "$work/window120.png" ]; then
  rm -f "$work/c.db"
  # the window run above took touches; replay the same script headless for a fair picture
  touches_then_shot "$work/touches.txt" "$work/headless_script120.png"
  "$quorvel" --headless --seed 7 --store "$work/c.db" --script "$work/touches.txt" --frames 120 \
    --window 540x960 > /dev/null 2>&1 || fail "the headless run of the same script did not exit 0"
  share="$($png compare "$work/window120.png" "$work/headless_script120.png")"
  echo "window against headless: share of pixels that differ: $share"
  python3 -c "import sys; sys.exit(0 if float('$share') < 0.10 else 1)" ||
    fail "the window and the headless screenshot differ in $share of their pixels"
  # With SDL's software renderer in the window too, the pictures are the same to the pixel (the
  # accelerated drivers sample the sprites a little differently).
  touches_then_shot "$work/soft.txt" "$work/soft120.png"
  SDL_RENDER_DRIVER=software "$xvfb" -a "$quorvel" --seed 7 --store "$work/g.db" --script "$work/soft.txt" \
    --frames 120 > /dev/null 2>&1 || fail "the window run on the software renderer did not exit 0"
  soft="$($png compare "$work/soft120.png" "$work/headless_script120.png")"
  echo "software window against headless: share of pixels that differ: $soft"
  python3 -c "import sys; sys.exit(0 if float('$soft') == 0.0 else 1)" ||
    fail "on the software renderer the window and the headless screenshot differ in $soft of their pixels"
else
  fail "the headless screenshot run failed"
fi

# --stats: one JSON line at exit naming the renderer, with draw calls counted.
SDL_RENDER_DRIVER=software "$xvfb" -a "$quorvel" --store "$work/s.db" --frames 30 --stats \
  > "$work/stats.out" 2> /dev/null || fail "the window run with --stats did not exit 0"
grep -Eq '^\{"stats":\{"frames":30,"renderer":"software",.*"draw_calls_per_frame":[1-9]' "$work/stats.out" ||
  fail "the window's --stats line is missing or wrong: $(grep stats "$work/stats.out")"

# The frame follows the window's size.
echo "5 screenshot $work/square.png" > "$work/square.txt"
"$xvfb" -a "$quorvel" --store "$work/d.db" --window 400x400 --script "$work/square.txt" --frames 5 \
  > /dev/null 2>&1 || fail "--window 400x400 did not exit 0"
if [ -s "$work/square.png" ]; then
  size="$(python3 -c "import struct; d=open('$work/square.png','rb').read(); print(*struct.unpack('>II', d[16:24]))")"
  [ "$size" = "400 400" ] || fail "--window 400x400 drew a frame of $size"
else
  fail "no screenshot with --window 400x400"
fi

# No audio device: the game goes on silently and says so once.
SDL_AUDIODRIVER=no_such_driver "$xvfb" -a "$quorvel" --store "$work/e.db" --frames 30 \
  > "$work/noaudio.log" 2>&1 || fail "without an audio device the window run did not exit 0"
n="$(grep -c "no audio device" "$work/noaudio.log")"
[ "$n" = 1 ] || fail "without an audio device the log says so $n times"

# No display: one line from the program and a non-zero exit.
if env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$quorvel" --store "$work/f.db" --frames 5 \
    > "$work/nodisplay.out" 2> "$work/nodisplay.err"; then
  fail "without a display the window program exited 0"
fi
n="$(grep -c "^quorvel:" "$work/nodisplay.err")"
[ "$n" = 1 ] || fail "without a display the program wrote $n lines of its own"

[ "$failures" = 0 ] && echo "window under Xvfb: all checks passed"
[ "$failures" = 0 ]
