#!/usr/bin/env bash
# escaped_paths.sh QUORVEL -- paths with line breaks and terminal escapes in them are printed
# escaped on every line (the program's own and the store's), so they forge no line; a long path
# keeps the reason that follows it.
set -uo pipefail
quorvel="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
esc=$'\e'
forged=$'x\nquorvel: forged line \e[2J'

# no_forgery FILE WHAT -- no line of FILE was forged and no raw escape byte reached it.
no_forgery() {
  grep -q '^quorvel: forged line' "$1" && fail "$2: a path forged a log line"
  grep -q "$esc" "$1" && fail "$2: a raw escape byte reached the terminal"
}

# The player's save where no store can be (the program's own line).
XDG_DATA_HOME="/dev/null/$forged" "$quorvel" --headless --frames 2 >/dev/null 2>"$work/save.err"
no_forgery "$work/save.err" "the player's save"
grep -q '^quorvel: the player.s save /dev/null/x\\x0aquorvel: forged line \\x1b\[2J/quorvel/settings.sqlite goes through something that is not a folder' "$work/save.err" ||
  fail "the player's save was not shown escaped: $(grep quorvel: "$work/save.err" | head -c 300)"

# A store that is not one is moved aside (the store's own lines), under a name with a line break.
mkdir -p "$work/$forged"
echo "not a store" >"$work/$forged/s.sqlite"
"$quorvel" --headless --frames 2 --store "$work/$forged/s.sqlite" >/dev/null 2>"$work/store.err"
no_forgery "$work/store.err" "the moved store"
grep -q '^SettingsStore: .*x\\x0aquorvel: forged line \\x1b\[2J/s.sqlite does not start as a settings store; kept it as' "$work/store.err" ||
  fail "the store's line did not show its path escaped: $(grep SettingsStore "$work/store.err" | head -c 300)"

# A long path (some 3 900 bytes, near what the system takes) keeps the reason after it.
long="$work"
for _ in $(seq 15); do long="$long/$(printf 'd%.0s' $(seq 250))"; done
mkdir -p "$long"
echo "not a store" >"$long/s.sqlite"
"$quorvel" --headless --frames 2 --store "$long/s.sqlite" >/dev/null 2>"$work/long.err"
grep -q '^SettingsStore: .*/s.sqlite does not start as a settings store; kept it as .*s.sqlite.damaged-1 (it had no journal) and started with defaults$' "$work/long.err" ||
  fail "the long path's line lost its reason: $(grep SettingsStore "$work/long.err" | tail -c 200)"

[ "$failures" = 0 ] && echo "escaped paths: all checks passed"
[ "$failures" = 0 ]
