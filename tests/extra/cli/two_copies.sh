#!/usr/bin/env bash
# two_copies.sh QUORVEL -- two copies of the game on one store: the first owns it; the second says
# so in one line, plays on a copy and saves nothing, so the first copy's progress is all the store
# holds; the lock goes with the first copy's process, even when it is killed.
set -uo pipefail
quorvel="$1"
work="$(mktemp -d)"
owner=""
trap '[ -n "$owner" ] && kill -KILL "$owner" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
gold() { python3 -c "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute(\"select value from settings where key='gold_num'\").fetchone(); print(r[0] if r else 0)" "$1"; }
in_use() { grep -c "is in use by another copy of the game" "$1"; }

# What one won level pays, on a store of its own.
"$quorvel" --headless --scene success --frames 600 --store "$work/alone.sqlite" >/dev/null 2>"$work/alone.err" ||
  fail "a won level alone did not exit 0"
[ "$(in_use "$work/alone.err")" = 0 ] || fail "a copy alone on its store was told it is in use"
paid="$(gold "$work/alone.sqlite")"
[ "${paid:-0}" -gt 0 ] || fail "the won level paid no gold"

# The first copy wins the level and stays on the success dialog for a long while.
"$quorvel" --headless --scene success --frames 50000000 --store "$work/s.sqlite" >/dev/null 2>"$work/owner.err" &
owner=$!
# It owns the store once its process id is in the lock file, and has won once the gold is in.
for _ in $(seq 100); do
  grep -qx "$owner" "$work/s.sqlite.lock" 2>/dev/null && [ "$(gold "$work/s.sqlite" 2>/dev/null)" = "$paid" ] && break
  sleep 0.1
done
grep -qx "$owner" "$work/s.sqlite.lock" || fail "the first copy did not take the store's lock"
# The second copy wins the same level on the same store.
"$quorvel" --headless --scene success --frames 600 --store "$work/s.sqlite" \
  >/dev/null 2>"$work/second.err"
rc=$?
[ "$rc" = 0 ] || fail "the second copy exited $rc, not 0"
[ "$(in_use "$work/second.err")" = 1 ] || fail "the second copy did not say once that the store is in use: $(grep quorvel: "$work/second.err")"
grep -q "in use by another copy of the game (process $owner)" "$work/second.err" || fail "the second copy did not name the first"
[ "$(gold "$work/s.sqlite")" = "$paid" ] || fail "the store holds $(gold "$work/s.sqlite") gold, not the first copy's $paid"

# Killed, the first copy leaves the store free: the next copy owns it and saves its win.
kill -KILL "$owner"
wait "$owner" 2>/dev/null
owner=""
"$quorvel" --headless --scene success --frames 600 --store "$work/s.sqlite" >/dev/null 2>"$work/third.err"
[ "$(in_use "$work/third.err")" = 0 ] || fail "the store stayed locked after its owner was killed"
[ "$(gold "$work/s.sqlite")" = "$((paid * 2))" ] || fail "the copy after the owner did not save its win ($(gold "$work/s.sqlite") gold)"

[ "$failures" = 0 ] && echo "two copies: all checks passed"
[ "$failures" = 0 ]
