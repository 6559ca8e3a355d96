#!/usr/bin/env bash
# run_package.sh BUILD_DIR XVFB_RUN SCREENSHOT_CHECK -- makes the Debian package of the build,
# extracts it into a temporary root and runs the game from there: headless, and from the
# desktop entry's Exec command in a window under Xvfb.
set -uo pipefail
build="$1"
xvfb="${2:-}"
check="$3"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
  tail -n 20 "$work/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
deb="$(ls "$work"/out/quorvel_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { echo "FAIL: no quorvel_*.deb made"; exit 1; }
root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x failed"; exit 1; }
echo "package: $(basename "$deb"), $(du -sh "$deb" | cut -f1)"

for f in usr/bin/quorvel usr/share/quorvel/Resources/target.xml usr/share/quorvel/Resources/menu.png \
         usr/share/quorvel/Resources/sound/click.mp3 usr/share/applications/quorvel.desktop \
         usr/share/icons/hicolor/256x256/apps/quorvel.png; do
  [ -s "$root/$f" ] || fail "the package lacks $f"
done

# The program finds the data beside itself: run from another folder, with no build tree near.
export XDG_DATA_HOME="$work/home"
cd "$work"
"$root/usr/bin/quorvel" --headless --frames 60 --store "$work/a.db" > "$work/headless.out" 2> "$work/headless.err" ||
  { fail "quorvel --headless --frames 60 from the package did not exit 0"; tail -n 5 "$work/headless.err"; }
[ ! -s "$work/headless.out" ] || fail "the headless run printed on standard output"
"$root/usr/bin/quorvel" --headless --frames 120 --store "$work/b.db" --screenshot "$work/menu.png" --quiet ||
  fail "the packaged program could not draw the menu"
"$check" "$work/menu.png" 540x960 > /dev/null || fail "the packaged program drew a blank menu"

# The desktop entry's command opens the window (the desktop would run it as it stands; the
# test adds frames, a store and a screenshot so the run ends and shows what it drew).
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/quorvel.desktop")"
[ "$exec_line" = "quorvel" ] || fail "the desktop entry runs '$exec_line', not quorvel"
grep -qx 'Icon=quorvel' "$root/usr/share/applications/quorvel.desktop" || fail "the desktop entry names no quorvel icon"
if [ -n "$xvfb" ] && [ -x "$xvfb" ]; then
  # A display number of its own, away from the ones the window test takes at the same time.
  SDL_AUDIODRIVER=dummy PATH="$root/usr/bin:$PATH" "$xvfb" -n $((200 + RANDOM % 600)) -a sh -c \
    "$exec_line --frames 120 --store '$work/c.db' --screenshot '$work/window.png' --quiet" ||
    fail "the desktop entry's command did not run the window to its end"
  "$check" "$work/window.png" 540x960 > /dev/null || fail "the window opened from the desktop entry drew a blank menu"
else
  echo "xvfb-run not found: the window from the desktop entry is not tried"
fi

[ "$failures" = 0 ] && echo "package: all checks passed"
[ "$failures" = 0 ]
