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

# A tap on the menu's play button, a drag, a trip to the background and back, and a screenshot
# before and at the end. (The back key on the menu quits: that is checked further down.)
cat > "$work/script.txt" <<SCRIPT
# the menu, then a tap on its play button
60 screenshot $work/menu60.png
70 down 400 328
72 up 400 328
80 down 200 600
85 move 300 600
90 up 400 600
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

# The default start chooses the renderer itself: under Xvfb the GL driver is a software one (or
# there is none), so the window draws with SDL's software renderer and says why.
"$xvfb" -a "$quorvel" --store "$work/r.db" --frames 30 --stats > "$work/auto.out" 2> /dev/null ||
  fail "the default window run with --stats did not exit 0"
grep -Eq '^\{"stats":\{"frames":30,"renderer":"software",.*"renderer_reason":"(auto: the GL driver .* rasterises on the CPU|no accelerated renderer here)"\}\}$' "$work/auto.out" ||
  fail "the default start did not take the software renderer: $(grep stats "$work/auto.out")"
"$xvfb" -a "$quorvel" --store "$work/r2.db" --frames 30 --stats --renderer gl > "$work/gl.out" 2> /dev/null ||
  fail "the window run with --renderer gl did not exit 0"
grep -q '"renderer_reason":"\(asked for (--renderer gl)\|no accelerated renderer here\)' "$work/gl.out" ||
  fail "--renderer gl was not taken: $(grep stats "$work/gl.out")"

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

# The window's title and icon, as the window manager sees them (the game is stopped once they
# are read).
"$xvfb" -a bash -c '
  "$0" --store "$1/t.db" --frames 3600 > /dev/null 2>&1 &
  game=$!
  for _ in $(seq 300); do
    id="$(xwininfo -root -children 2>/dev/null | grep -F "\"Quorvel\"" | grep -o "0x[0-9a-f]*" | head -n 1)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  sleep 0.5
  { xprop -id "$id" WM_NAME; xprop -id "$id" -notype 32c _NET_WM_ICON | cut -c1-60; } > "$1/props.txt" 2>&1
  kill "$game"; wait "$game"' "$quorvel" "$work"
grep -q 'WM_NAME(STRING) = "Quorvel"' "$work/props.txt" || fail "the window is not titled Quorvel: $(head -n 1 "$work/props.txt")"
grep -q '_NET_WM_ICON = 256, 256' "$work/props.txt" || fail "the window has no 256 x 256 icon"

# The back key on the main menu asks the Java side for its exit prompt; the desktop closes as a
# phone's app does: at once, exit 0, the store closed, the exit screenshot written and the rest
# of the script not run.
cat > "$work/quit.txt" <<SCRIPT
80 back
400 screenshot $work/never.png
SCRIPT
"$xvfb" -a "$quorvel" --store "$work/q.db" --script "$work/quit.txt" --frames 600 \
  --screenshot "$work/quit.png" > /dev/null 2>&1 || fail "the window closed by the back key did not exit 0"
[ -s "$work/quit.png" ] || fail "no screenshot of the frame the window closed on"
[ ! -e "$work/never.png" ] || fail "the script ran on after the window closed"
python3 - "$work/q.db" <<'PY' || fail "the store is not closed cleanly after the window closed"
import os, sqlite3, sys
con = sqlite3.connect(sys.argv[1])
con.execute("SELECT count(*) FROM settings").fetchone()
sys.exit(1 if os.path.exists(sys.argv[1] + "-wal") and os.path.getsize(sys.argv[1] + "-wal") > 0 else 0)
PY
# A window wider than the game's shapes: the game in a 3:4 area in the middle, black bars at
# the sides, the same picture headless; a click on Give up (found by its colour in the picture)
# reaches it through the area, and the level goes on to the fail dialog.
giveup_colour="192 197 230 10"
# A screen larger than the windows, so that every pixel of them is on it.
big=(-s "-screen 0 1600x1200x24")
echo "500 screenshot $work/wide.png" > "$work/wide.txt"
SDL_RENDER_DRIVER=software "$xvfb" -a "${big[@]}" "$quorvel" --seed 3 --store "$work/h.db" --window 1200x1000 --scene revive \
  --level 6 --frames 500 --script "$work/wide.txt" > /dev/null 2>&1 || fail "the 1200x1000 window did not exit 0"
"$quorvel" --headless --seed 3 --store "$work/i.db" --window 1200x1000 --scene revive --level 6 --frames 500 \
  --screenshot "$work/wide_headless.png" > /dev/null 2>&1 || fail "the 1200x1000 headless run did not exit 0"
if [ -s "$work/wide.png" ] && [ -s "$work/wide_headless.png" ]; then
  [ "$($png size "$work/wide.png")" = "1200 1000" ] || fail "the 1200x1000 window drew $($png size "$work/wide.png")"
  [ "$($png pixel "$work/wide.png" 20 500 1180 500 | sort -u)" = "0 0 0" ] ||
    fail "no bars at the sides of the 1200x1000 window"
  share="$($png compare "$work/wide.png" "$work/wide_headless.png")"
  python3 -c "import sys; sys.exit(0 if float('$share') == 0.0 else 1)" ||
    fail "at 1200x1000 the window and the headless screenshot differ in $share of their pixels"
  giveup_wide="$($png find "$work/wide.png" $giveup_colour)"
  read -r gx gy gn <<< "$giveup_wide"
  if [ "$gn" -lt 500 ]; then
    fail "no Give up button in the 1200x1000 window ($gn pixels of its colour)"
  elif [ "$gx" -lt 225 ] || [ "$gx" -gt 975 ]; then
    fail "Give up at x $gx, outside the game's area 225..975"
  else
    # A click on the bar reaches nothing; the click on the button gives up.
    printf "500 tap 100 %s\n560 tap %s %s\n" "$gy" "$gx" "$gy" > "$work/giveup.txt"
    "$xvfb" -a "${big[@]}" "$quorvel" --seed 3 --store "$work/j.db" --window 1200x1000 --scene revive --level 6 --frames 900 \
      --script "$work/giveup.txt" --events "$work/giveup.jsonl" > /dev/null 2>&1 || fail "the Give up run did not exit 0"
    grep -q '"um_faillevel"' "$work/giveup.jsonl" || fail "a click on Give up at 1200x1000 did not reach it"
    first="$(grep -m1 '"um_faillevel"' "$work/giveup.jsonl" | sed 's/{"frame":\([0-9]*\).*/\1/')"
    [ "${first:-0}" -gt 560 ] || fail "the level gave up before the click on the button (frame $first)"
  fi
fi

# Resizing with the revive offer open, and full screen (F11) on and off: the dialog stays whole
# and, back at the first size, where it was.
cat > "$work/resize.txt" <<SCRIPT
450 resize 540 960
470 screenshot $work/small.png
480 resize 1200 1000
500 screenshot $work/wide_again.png
520 fullscreen
540 screenshot $work/full.png
550 fullscreen
580 screenshot $work/windowed.png
SCRIPT
"$xvfb" -a "${big[@]}" "$quorvel" --seed 3 --store "$work/k.db" --window 1200x1000 --scene revive --level 6 --frames 580 \
  --script "$work/resize.txt" > /dev/null 2>&1 || fail "the resize run did not exit 0"
for shot in small wide_again full windowed; do
  [ -s "$work/$shot.png" ] || fail "no $shot.png written"
done
if [ -s "$work/small.png" ] && [ -s "$work/wide_again.png" ] && [ -s "$work/wide.png" ]; then
  [ "$($png size "$work/small.png")" = "540 960" ] || fail "resized to 540x960, the window drew $($png size "$work/small.png")"
  # 3:4 in 540x960: 540x720 from y 120, bars above and below.
  [ "$($png pixel "$work/small.png" 270 60)" = "0 0 0" ] || fail "no bar above the game at 540x960"
  read -r sx sy sn <<< "$($png find "$work/small.png" $giveup_colour)"
  { [ "$sn" -gt 200 ] && [ "$sy" -gt 120 ] && [ "$sy" -lt 840 ]; } ||
    fail "after resizing to 540x960 Give up is not whole in the game's area ($sx $sy, $sn pixels)"
  read -r wx wy wn <<< "${giveup_wide:-0 0 0}"
  read -r ax ay an <<< "$($png find "$work/wide_again.png" $giveup_colour)"
  { [ $((ax - wx)) -ge -2 ] && [ $((ax - wx)) -le 2 ] && [ $((ay - wy)) -ge -2 ] && [ $((ay - wy)) -le 2 ]; } ||
    fail "back at 1200x1000 Give up stands at $ax $ay, not where it was ($wx $wy)"
fi
if [ -s "$work/full.png" ] && [ -s "$work/windowed.png" ]; then
  [ "$($png size "$work/full.png")" != "1200 1000" ] || fail "F11 did not make the window full screen"
  [ "$($png size "$work/windowed.png")" = "1200 1000" ] || fail "F11 again left a window of $($png size "$work/windowed.png")"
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
