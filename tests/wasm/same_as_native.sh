#!/usr/bin/env bash
# same_as_native.sh NATIVE WASM_JS NODE SCRIPT "SEEDS" -- the wasm program plays exactly as the
# native one: the bot's JSON lines for all sixty levels are the same bytes for every seed, so are
# two levels with random actions and the invariants and the monkey's input, and replays recorded by either program pass
# --replay --check in the other with the same fingerprint.
set -uo pipefail
native="$1"
wasm=("$3" "$2")
script="$4"
seeds="$5"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
printed() { grep '^{"fingerprint"' "$1" | tail -n 1; }
recorded() { sed -n 's/^fingerprint //p' "$1"; }
seconds() { python3 -c 'import sys,time; print(f"{time.time()-float(sys.argv[1]):.2f}")' "$1"; }
now() { python3 -c 'import time; print(time.time())'; }

# ---- the bot over all sixty levels --------------------------------------------------------
for seed in $seeds; do
  t0=$(now)
  "$native" --headless --quiet --autoplay --all --seed "$seed" --store "$work/n$seed.sqlite" >"$work/n$seed.jsonl" ||
    fail "native --autoplay --all --seed $seed exited $?"
  tn=$(seconds "$t0")
  t0=$(now)
  "${wasm[@]}" --headless --quiet --autoplay --all --seed "$seed" --store "$work/w$seed.sqlite" >"$work/w$seed.jsonl" ||
    fail "wasm --autoplay --all --seed $seed exited $?"
  tw=$(seconds "$t0")
  [ "$(wc -l <"$work/n$seed.jsonl")" -eq 61 ] || fail "native --seed $seed printed $(wc -l <"$work/n$seed.jsonl") lines, not 60 levels and a summary"
  if cmp -s "$work/n$seed.jsonl" "$work/w$seed.jsonl"; then
    echo "seed $seed: the same $(wc -c <"$work/n$seed.jsonl") bytes (native ${tn} s, wasm ${tw} s)"
  else
    fail "seed $seed: wasm's output differs from native's"
    diff "$work/n$seed.jsonl" "$work/w$seed.jsonl" | head -n 4
  fi
done

# ---- the bot with random actions mixed in and the play invariants, at the largest seed -------
for level in 4 17; do
  args=(--headless --quiet --autoplay --invariants --level "$level" --seed 2147483647)
  "$native" "${args[@]}" --store "$work/ni$level.sqlite" >"$work/ni$level.jsonl" || fail "native ${args[*]} exited $?"
  "${wasm[@]}" "${args[@]}" --store "$work/wi$level.sqlite" >"$work/wi$level.jsonl" || fail "wasm ${args[*]} exited $?"
  if cmp -s "$work/ni$level.jsonl" "$work/wi$level.jsonl"; then
    echo "level $level with --invariants at seed 2147483647: the same output"
  else
    fail "level $level with --invariants: wasm's output differs from native's"
    diff "$work/ni$level.jsonl" "$work/wi$level.jsonl" | head -n 4
  fi
done

# ---- the monkey: the same touches and keys (its replay's input lines; the clock is the wall's) --
inputs() { grep -v '^\(clock\|program\|fingerprint\) ' "$1"; }
"$native" --headless --quiet --monkey 3000 --seed 5 --store "$work/nm.sqlite" --record "$work/native-monkey.replay" \
  >/dev/null 2>&1 || fail "the native monkey exited $?"
"${wasm[@]}" --headless --quiet --monkey 3000 --seed 5 --store "$work/wm.sqlite" --record "$work/wasm-monkey.replay" \
  >/dev/null 2>&1 || fail "the wasm monkey exited $?"
if cmp -s <(inputs "$work/native-monkey.replay") <(inputs "$work/wasm-monkey.replay"); then
  echo "monkey at seed 5: the same $(inputs "$work/native-monkey.replay" | wc -l) lines of input"
else
  fail "the monkey at seed 5 gives wasm other input than native"
fi

# ---- replays across the two programs ------------------------------------------------------
# check NAME PROGRAM...: NAME.replay passes --check in PROGRAM with the fingerprint it recorded.
check() {
  local name=$1 replay="$work/$1.replay" rec
  rec="$(recorded "$replay")"
  [ -n "$rec" ] || { fail "$name: the replay has no end fingerprint"; return; }
  shift
  "$@" --replay "$replay" --headless --check >"$work/$name.out" 2>"$work/$name.err"
  local rc=$?
  [ "$rc" = 0 ] || { fail "$name: --replay --check exited $rc"; tail -n 3 "$work/$name.err"; return; }
  [ "$(printed "$work/$name.out")" = "$rec" ] || fail "$name: printed $(printed "$work/$name.out"), recorded $rec"
  echo "$name: passes --replay --check ($rec)"
}
# A scripted run (a level won, a purchase, a wheel spin) and a level the bot plays, made natively.
"$native" --headless --quiet --scene success --level 1 --frames 2300 --seed 11 --store "$work/s.sqlite" \
  --script "$script" --record "$work/native-script.replay" >/dev/null || fail "the native scripted run exited $?"
"$native" --headless --quiet --autoplay --level 9 --seed 4 --store "$work/b.sqlite" \
  --record "$work/native-bot.replay" >/dev/null || fail "the native bot run exited $?"
check native-script "${wasm[@]}"
check native-bot "${wasm[@]}"
# And the other way: made by the wasm program, checked by the native one.
"${wasm[@]}" --headless --quiet --level 3 --frames 1500 --seed 8 --store "$work/l.sqlite" \
  --record "$work/wasm-level.replay" >/dev/null || fail "the wasm level run exited $?"
check wasm-level "$native"
check wasm-monkey "$native"

[ $failures -eq 0 ] || { echo "$failures failure(s); KEEP_WORK=1 keeps $work"; exit 1; }
echo "the wasm program plays as the native one"
