#!/usr/bin/env bash
# unwritable_outputs.sh QUORVEL -- a run whose requested output cannot be written whole ends
# non-zero with one line naming the file: refused at start (2) when it cannot be made, failed at
# the end (1) when writing it failed on the way (a full disk, a file grown past its limit).
set -uo pipefail
quorvel="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect EXIT REGEX -- ARGS: the run's exit and its one line about the output.
expect() {
  local want="$1" says="$2"
  shift 3
  "$quorvel" --headless --store "$work/s.sqlite" "$@" >/dev/null 2>"$work/err"
  local rc=$?
  [ "$rc" = "$want" ] || fail "$* exited $rc, not $want"
  [ "$(grep -c -- "$says" "$work/err")" = 1 ] || fail "$* did not say once: $says; it said: $(grep quorvel: "$work/err" | head -c 400)"
}
expect 1 "^quorvel: --events /dev/full could not be written whole (No space left on device)$" -- --frames 10 --events /dev/full
expect 2 "^quorvel: --events /proc/e.jsonl cannot be made" -- --frames 10 --events /proc/e.jsonl
expect 1 "^quorvel: --log /dev/full could not be written whole$" -- --frames 10 --log /dev/full
expect 2 "^quorvel: the replay /dev/full could not be written whole (No space left on device)" -- --frames 10 --record /dev/full
expect 2 "^quorvel: --record holds at most 5184000 frames" -- --frames 1000000000 --record "$work/long.replay"
expect 2 "^quorvel: --record holds at most 5184000 frames" -- --monkey 999999999 --record "$work/long.replay"

# The disk fills in the middle of a recording: no file of the run may grow past 16 KiB (the log is
# kept out of it).
(
  trap '' XFSZ
  ulimit -f 16
  exec "$quorvel" --headless --quiet --monkey 20000 --seed 3 --store "$work/m.sqlite" --record "$work/cut.replay"
) >/dev/null 2>"$work/err"
rc=$?
[ "$rc" = 1 ] || fail "a recording cut short by a full disk exited $rc, not 1"
[ "$(grep -c "^quorvel: the replay $work/cut.replay could not be written whole (File too large): it is cut short$" "$work/err")" = 1 ] ||
  fail "the cut recording was not named in one line: $(grep quorvel: "$work/err" | head -c 400)"

[ "$failures" = 0 ] && echo "unwritable outputs: all checks passed"
[ "$failures" = 0 ]
