#!/usr/bin/env bash
# run_replay.sh QUORVEL RESOURCES SCRIPT -- records runs of the program and plays them back.
set -uo pipefail
quorvel="$1"
resources="$2"
script="$3"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The fingerprint line a replay prints on stdout, and the one its file ends with.
printed() { grep '^{"fingerprint"' "$1" | tail -n 1; }
recorded() { sed -n 's/^fingerprint //p' "$1"; }
field() { grep -o "\"$2\":[^,}]*" <<<"$1" | cut -d: -f2; }

# ---- a scripted run: level 1 won, a purchase, a wheel spin -----------------------------------
"$quorvel" --headless --scene success --level 1 --frames 2300 --seed 11 --store "$work/run.sqlite" \
  --script "$script" --record "$work/run.replay" >/dev/null 2>"$work/run.err" || fail "the scripted run did not exit 0"
grep -q "the replay of this run is in $work/run.replay" "$work/run.err" || fail "the recording did not say where it is"
grep -q '^[0-9]* answer .*BuyCallBack' "$work/run.replay" || fail "the purchase's answer is not in the replay"
grep -q '^store ' "$work/run.replay" && fail "the store was not empty at the start, yet the replay holds values"
rec="$(recorded "$work/run.replay")"
[ -n "$rec" ] || fail "the replay has no end fingerprint"
# 140 for the win, 1000 of the daily reward, 5000 bought, minus nothing for the free spin, plus
# what the wheel gave: more than the 6140 before the spin.
gold="$(field "$rec" gold)"
[ "${gold:-0}" -ge 6140 ] || fail "the run did not win, buy and spin as scripted (gold $gold)"
spun="$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(\"select count(*) from settings where key='spin_time'\").fetchone()[0])" "$work/run.sqlite")"
[ "$spun" = 1 ] || fail "the wheel was not spun"
"$quorvel" --replay "$work/run.replay" --headless --check >"$work/play.out" 2>"$work/play.err"
rc=$?
[ "$rc" = 0 ] || { fail "--replay --check of the scripted run exited $rc"; tail -n 3 "$work/play.err"; }
[ "$(printed "$work/play.out")" = "$rec" ] || fail "the headless replay printed $(printed "$work/play.out"), recorded $rec"
# A replay stops sooner with --frames, and then ends elsewhere.
"$quorvel" --replay "$work/run.replay" --headless --frames 1000 >"$work/short.out" 2>/dev/null
[ "$(field "$(printed "$work/short.out")" frame)" = 1000 ] || fail "--replay --frames 1000 did not stop at frame 1000"

# ---- a changed input is seen: the replay ends elsewhere ---------------------------------------
sed 's/^\([0-9]*\) \(down\|up\) 0 577 747$/\1 \2 0 577 632/' "$work/run.replay" >"$work/moved.replay"
cmp -s "$work/run.replay" "$work/moved.replay" && fail "the test could not move the purchase's touch"
"$quorvel" --replay "$work/moved.replay" --headless --check >/dev/null 2>"$work/moved.err"
rc=$?
[ "$rc" = 3 ] || fail "a replay with another touch exited $rc, not 3 (ends elsewhere)"

# ---- other resources, another program: one line, exit 4 ---------------------------------------
cp -r "$resources" "$work/res"
echo " " >>"$work/res/target.xml"
"$quorvel" --replay "$work/run.replay" --headless --check --resources "$work/res" >"$work/res.out" 2>"$work/res.err"
rc=$?
[ "$rc" = 4 ] || fail "a replay on changed resources exited $rc, not 4"
[ "$(grep -c 'made on other resources' "$work/res.err")" = 1 ] || fail "changed resources were not named in one line: $(cat "$work/res.err")"
grep -q '^{"fingerprint"' "$work/res.out" && fail "a replay on other resources was played under --check"
sed 's/^program .*/program 0123456789ab/' "$work/run.replay" >"$work/old.replay"
"$quorvel" --replay "$work/old.replay" --headless --check >/dev/null 2>"$work/old.err"
rc=$?
[ "$rc" = 4 ] || fail "a replay of another program version exited $rc, not 4"
grep -q 'made by another version of the program (0123456789ab' "$work/old.err" || fail "another version was not named: $(cat "$work/old.err")"

# ---- a damaged replay is refused with its line ---------------------------------------------
sed '12s/.*/12 down 0 nan 5/' "$work/run.replay" >"$work/bad.replay"
"$quorvel" --replay "$work/bad.replay" --headless >/dev/null 2>"$work/bad.err"
rc=$?
[ "$rc" = 2 ] || fail "a damaged replay exited $rc, not 2"
grep -q "bad.replay:12: " "$work/bad.err" || fail "the damaged line was not named: $(cat "$work/bad.err")"

# ---- what is not a replay is refused in one line naming the file (and the line), exit 2 --------
mkfifo "$work/pipe.replay"
sed 's/^scene success$/scene nosuch/' "$work/run.replay" >"$work/scene.replay"
printf 'quorvel-replay 1\nstore int gold_num 14o\n' >"$work/gold.replay"
{ sed -n '1,/^inputs$/p' "$work/run.replay"; printf '5 down 0 5 5\0 7\n'; } >"$work/nul.replay"
{ sed -n '1,/^inputs$/p' "$work/run.replay"; printf 'end 1000000000\nfingerprint {}\n'; } >"$work/long.replay"
while IFS='|' read -r file says; do
  timeout 20 "$quorvel" --replay "$work/$file" --headless --check >"$work/refused.out" 2>"$work/refused.err"
  rc=$?
  [ "$rc" = 2 ] || fail "--replay $file exited $rc, not 2: $(head -c 300 "$work/refused.err")"
  [ "$(wc -l <"$work/refused.err")" = 1 ] || fail "--replay $file said more than one line: $(head -c 300 "$work/refused.err")"
  grep -q -- "$says" "$work/refused.err" || fail "--replay $file said $(cat "$work/refused.err"), not $says"
done <<EOF
pipe.replay|pipe.replay: not a replay (not a regular file
.|: not a replay (a folder
scene.replay|scene.replay:[0-9]*: unknown scene "nosuch"
gold.replay|gold.replay:2: the int value of 'gold_num' is not a whole number
nul.replay|nul.replay:[0-9]*: a control byte
long.replay|long.replay:[0-9]*: 'end' takes the frame count, at most 5184000
EOF

# ---- a run that breaks a play invariant fails, and so does its replay ---------------------------
# Lives below 0 from the store (the target dialog cannot spend one, so the bot starts the level
# directly) break the store invariant on every frame of play, whatever the rules of play do.
"$quorvel" --headless --store "$work/inv.sqlite" --frames 2 >/dev/null 2>&1
python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.executemany('INSERT OR REPLACE INTO settings VALUES (?,?,?)', [('LifeCount','int','-3'),('LifeTime','string',sys.argv[2])]); c.commit()" \
  "$work/inv.sqlite" "$(date -d '-5 sec' +%Y-%m-%d-%H-%M-%S)"
"$quorvel" --headless --autoplay --invariants --level 1 --seed 1 --store "$work/inv.sqlite" \
  --record "$work/inv.replay" >"$work/inv.out" 2>"$work/inv.err"
rc=$?
[ "$rc" = 1 ] || fail "the bot's run with violations exited $rc, not 1"
grep -q '"violations":[1-9]' "$work/inv.out" || fail "the run broke no invariant: $(grep level "$work/inv.out")"
grep -q '^failure invariants: level 1: ' "$work/inv.replay" || fail "the recorded run does not end as a failure"
"$quorvel" --replay "$work/inv.replay" --headless --check >/dev/null 2>"$work/invplay.err"
rc=$?
[ "$rc" = 1 ] || fail "--replay --check of a run with violations exited $rc, not 1"
grep -q "fails again: invariants: [0-9]* violation(s); the first: .*lives below 0" "$work/invplay.err" ||
  fail "the replay did not find the violation again: $(tail -n 1 "$work/invplay.err")"
# The replay checks the invariants itself: without the recorded failure line it still fails.
grep -v '^failure ' "$work/inv.replay" >"$work/inv-unmarked.replay"
"$quorvel" --replay "$work/inv-unmarked.replay" --headless --check >/dev/null 2>"$work/invplay2.err"
rc=$?
[ "$rc" = 1 ] || fail "a replay of a run with violations, its failure line cut, exited $rc, not 1"
# Without --record the bot keeps the failing run's replay beside its store.
"$quorvel" --headless --autoplay --invariants --level 1 --seed 1 --store "$work/inv.sqlite" >/dev/null 2>"$work/inv2.err"
kept="$(sed -n 's/^quorvel: the replay of this run is in //p' "$work/inv2.err")"
{ [ -n "$kept" ] && [ -s "$kept" ]; } || fail "the bot's run with violations left no replay: $(tail -n 2 "$work/inv2.err")"

# ---- the bot wins a level; its replay ends the same -------------------------------------------
"$quorvel" --headless --autoplay --level 1 --seed 2 --store "$work/bot.sqlite" --record "$work/bot.replay" \
  >"$work/bot.out" 2>/dev/null || fail "the bot's run did not exit 0"
grep -q '"result":"win"' "$work/bot.out" || fail "the bot did not win level 1: $(grep level "$work/bot.out")"
"$quorvel" --replay "$work/bot.replay" --headless --check >"$work/botplay.out" 2>/dev/null || fail "the bot's replay did not end as recorded"
[ "$(printed "$work/botplay.out")" = "$(recorded "$work/bot.replay")" ] || fail "the bot's replay printed another fingerprint"

# ---- the soak's runs: the bot with random actions and a check failed on purpose -----------------
# The random actions stock the store with power-ups and gold; the replay must find the same stock.
QUORVEL_FORCE_CHECK_FAILURE=1 "$quorvel" --headless --autoplay --invariants --level 2 --seed 3 \
  --store "$work/soak/bot.sqlite" >"$work/soak.out" 2>"$work/soak.err"
rc=$?
[ "$rc" = 1 ] || fail "the bot with a failed check exited $rc, not 1"
kept="$(sed -n 's/^quorvel: the replay of this run is in //p' "$work/soak.err")"
if [ -z "$kept" ] || [ ! -s "$kept" ]; then
  fail "the bot's failure left no replay: $(cat "$work/soak.err")"
else
  grep -q ' store-int gold_num ' "$kept" || fail "the stock the random actions gave is not in the replay"
  "$quorvel" --replay "$kept" --headless --check >/dev/null 2>"$work/soakplay.err"
  rc=$?
  [ "$rc" = 1 ] || fail "--replay --check of the bot's failure exited $rc, not 1: $(tail -n 3 "$work/soakplay.err")"
  grep -q "ends as recorded, and fails again" "$work/soakplay.err" || fail "the bot's failure was not reproduced"
fi

# ---- the monkey with a check failed on purpose leaves a replay that fails again ----------------
QUORVEL_FORCE_CHECK_FAILURE=1 "$quorvel" --headless --monkey 1500 --seed 9 --store "$work/m/monkey.sqlite" \
  >"$work/monkey.out" 2>"$work/monkey.err"
rc=$?
[ "$rc" = 1 ] || fail "the monkey with a failed check exited $rc, not 1"
kept="$(grep -o '"replay":"[^"]*"' "$work/monkey.out" | cut -d'"' -f4)"
if [ -z "$kept" ] || [ ! -s "$kept" ]; then
  fail "the monkey's failure left no replay: $(cat "$work/monkey.out")"
else
  case "$kept" in "$work/m/replays/monkey-"*.replay) ;; *) fail "the monkey's replay is not beside its store: $kept" ;; esac
  grep -q "the replay of this run is in $kept" "$work/monkey.err" || fail "the monkey did not say where its replay is"
  "$quorvel" --replay "$kept" --headless --check >/dev/null 2>"$work/mplay.err"
  rc=$?
  [ "$rc" = 1 ] || fail "--replay --check of the monkey's failure exited $rc, not 1"
  grep -q "fails again: store: forced:gold_num=" "$work/mplay.err" || fail "the failure was not reproduced: $(cat "$work/mplay.err")"
fi
# Without a failure nothing is left behind.
"$quorvel" --headless --monkey 600 --seed 9 --store "$work/ok/monkey.sqlite" >"$work/ok.out" 2>/dev/null || fail "the monkey failed"
[ -z "$(ls "$work/ok/replays" 2>/dev/null)" ] || fail "a monkey run that passed left a replay: $(ls "$work/ok/replays")"

[ "$failures" = 0 ] && echo "replays: all checks passed"
[ "$failures" = 0 ]
