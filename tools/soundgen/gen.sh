#!/usr/bin/env bash
# Makes the game's sound effects and music loops with sox into OUTDIR/sound/.
#   tools/soundgen/gen.sh OUTDIR
# Effects are short synthesised sounds; the four music tracks are loops of a few bars built from
# plucked notes, a bass line and light drums. Everything is mono, so the files stay small.
set -euo pipefail

out=${1:?usage: gen.sh OUTDIR}
if ! command -v sox >/dev/null 2>&1; then
  echo "soundgen: sox is not installed; no sounds generated" >&2
  exit 0
fi
mkdir -p "$out/sound"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

R=44100
# Warnings (such as clipping before the final normalisation) are not interesting here.
S() { sox -V1 "$@"; }
# A silent-input generator: gen FILE DURATION <sox synth arguments and effects...>
gen() { local f=$1 d=$2; shift 2; S -n -r $R -c 1 -b 16 "$f" synth "$d" "$@"; }
# Frequency of a MIDI note number.
hz() { awk -v m="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ ((m - 69) / 12) }'; }

# MP3 needs sox's MP3 format module; without it the .mp3 files get WAV data (the game's audio
# loader reads either by content) and a warning says so.
mp3ok=1
if ! S -n -r 8000 -c 1 "$tmp/probe.mp3" synth 0.05 sine 440 2>/dev/null; then
  mp3ok=0
  echo "soundgen: warning: this sox cannot write MP3 (install libsox-fmt-mp3); .mp3 files hold WAV data" >&2
fi

# finish WAV NAME [bitrate]: normalises and writes the named file (".mp3" or ".wav").
finish() {
  local src=$1 name=$2 rate=${3:-64}
  case "$name" in
    *.mp3)
      if [ $mp3ok = 1 ]; then S "$src" -C "$rate" "$out/sound/$name" norm -1
      else S "$src" -t wav "$out/sound/$name" norm -1; fi ;;
    *) S "$src" -b 16 "$out/sound/$name" norm -1 ;;
  esac
}

# ---- effects ------------------------------------------------------------------------------

effects() {
  local t=$tmp/fx; mkdir -p "$t"
  # Shot: a quick falling whistle with a soft thump.
  gen "$t/a.wav" 0.16 sine 1400-320 fade 0 0.16 0.12
  gen "$t/b.wav" 0.08 sine 160-60 fade 0 0.08 0.07
  S -m "$t/a.wav" "$t/b.wav" "$t/shoot.wav"
  finish "$t/shoot.wav" shoot.mp3

  # Laser: a buzzing downward sweep.
  gen "$t/laser.wav" 0.5 sawtooth 2000-180 tremolo 45 70 lowpass 5000 fade 0 0.5 0.25
  finish "$t/laser.wav" laser.mp3

  # Ball meets ball: a short wooden clack.
  gen "$t/a.wav" 0.06 triangle 740 fade 0 0.06 0.055
  gen "$t/b.wav" 0.03 whitenoise highpass 2500 fade 0 0.03 0.028 vol 0.5
  S -m "$t/a.wav" "$t/b.wav" "$t/collision.wav"
  finish "$t/collision.wav" collision.mp3

  # Colour change: a sparkling upward arpeggio.
  local i=0 parts=()
  for m in 84 88 91 96 100; do
    gen "$t/n$i.wav" 0.07 sine "$(hz $m)" fade 0 0.07 0.05; parts+=("$t/n$i.wav"); i=$((i + 1))
  done
  S "${parts[@]}" "$t/cc.wav" echo 0.8 0.7 70 0.35 pad 0 0.25
  finish "$t/cc.wav" changecolor.mp3

  # Burst: a pop of noise over a falling thump.
  gen "$t/a.wav" 0.32 brownnoise lowpass 2200 fade 0 0.32 0.3
  gen "$t/b.wav" 0.22 sine 220-55 fade 0 0.22 0.2
  gen "$t/c.wav" 0.05 whitenoise highpass 3000 fade 0 0.05 0.045 vol 0.6
  S -m "$t/a.wav" "$t/b.wav" "$t/c.wav" "$t/explode.wav"
  finish "$t/explode.wav" explode.mp3

  # Lightning: crackling noise over a humming buzz.
  gen "$t/a.wav" 0.7 whitenoise tremolo 23 95 highpass 1200 fade 0 0.7 0.35
  gen "$t/b.wav" 0.7 sawtooth 110 tremolo 17 80 lowpass 1500 fade 0 0.7 0.3
  S -m "$t/a.wav" "$t/b.wav" "$t/electric.wav"
  finish "$t/electric.wav" electric.wav
  finish "$t/electric.wav" electric.mp3

  # Level won: a rising arpeggio ending on a bright chord.
  parts=()
  i=0
  for m in 72 76 79 84; do
    gen "$t/w$i.wav" 0.12 pluck "$(hz $m)" fade 0 0.12 0.04; parts+=("$t/w$i.wav"); i=$((i + 1))
  done
  gen "$t/c1.wav" 0.8 pluck "$(hz 84)" fade 0 0.8 0.5
  gen "$t/c2.wav" 0.8 pluck "$(hz 88)" fade 0 0.8 0.5
  gen "$t/c3.wav" 0.8 pluck "$(hz 91)" fade 0 0.8 0.5
  S -m "$t/c1.wav" "$t/c2.wav" "$t/c3.wav" "$t/chord.wav"
  S "${parts[@]}" "$t/chord.wav" "$t/succes.wav" gain -4 reverb 30
  finish "$t/succes.wav" succes.wav

  # Level failed: a sad falling "wah wah wah waaah".
  parts=()
  i=0
  for step in "67 0.28" "66 0.28" "65 0.28" "64 0.9"; do
    set -- $step
    gen "$t/f$i.wav" "$2" triangle "$(hz $1)" tremolo 6 30 fade 0.02 "$2" 0.1; parts+=("$t/f$i.wav"); i=$((i + 1))
  done
  S "${parts[@]}" "$t/failed.wav" lowpass 2500
  finish "$t/failed.wav" failed.mp3

  # Bonus icon appears: two bright chimes.
  gen "$t/a.wav" 0.16 sine "$(hz 88)" fade 0 0.16 0.12
  gen "$t/b.wav" 0.3 sine "$(hz 95)" fade 0 0.3 0.25
  S "$t/a.wav" "$t/b.wav" "$t/effect.wav" echo 0.8 0.6 90 0.3
  finish "$t/effect.wav" effect.mp3

  # Laser meter full: a rising sweep into a chord.
  gen "$t/a.wav" 0.45 sine 300-1500 fade 0.02 0.45 0.05
  gen "$t/c1.wav" 0.5 pluck "$(hz 79)" fade 0 0.5 0.35
  gen "$t/c2.wav" 0.5 pluck "$(hz 84)" fade 0 0.5 0.35
  S -m "$t/c1.wav" "$t/c2.wav" "$t/b.wav"
  S "$t/a.wav" "$t/b.wav" "$t/mange.wav"
  finish "$t/mange.wav" mange.mp3

  # Button press: a tiny click.
  gen "$t/a.wav" 0.035 sine 1900 fade 0 0.035 0.03
  gen "$t/b.wav" 0.015 whitenoise highpass 4000 fade 0 0.015 0.014 vol 0.4
  S -m "$t/a.wav" "$t/b.wav" "$t/click.wav" pad 0 0.02
  finish "$t/click.wav" click.mp3

  # Lost: a low falling groan.
  gen "$t/dead.wav" 0.8 sawtooth 240-55 lowpass 900 fade 0 0.8 0.45
  finish "$t/dead.wav" dead.mp3

  # Combo: "deng deng deng!", three rising bell strikes.
  parts=()
  i=0
  for step in "79 0.15" "84 0.15" "88 0.5"; do
    set -- $step
    gen "$t/p$i.wav" "$2" pluck "$(hz $1)" fade 0 "$2" 0.08
    gen "$t/q$i.wav" "$2" sine "$(hz $(( $1 + 12 )))" fade 0 "$2" 0.1 vol 0.4
    S -m "$t/p$i.wav" "$t/q$i.wav" "$t/d$i.wav"; parts+=("$t/d$i.wav"); i=$((i + 1))
  done
  S "${parts[@]}" "$t/deng.wav" gain -4 reverb 25
  finish "$t/deng.wav" dengdengdeng.mp3

  # Time running out: tick and tock.
  gen "$t/a.wav" 0.06 sine 1250 fade 0 0.06 0.05
  gen "$t/b.wav" 0.06 sine 950 fade 0 0.06 0.05
  S "$t/a.wav" "$t/tick.wav" pad 0 0.16
  S "$t/tick.wav" "$t/b.wav" "$t/time.wav" pad 0 0.08
  finish "$t/time.wav" time.mp3

  # Fireball ring: a roaring whoosh.
  gen "$t/a.wav" 1.0 pinknoise lowpass 1400 tremolo 9 35 fade 0.15 1.0 0.55
  gen "$t/b.wav" 1.0 sine 110-40 fade 0.05 1.0 0.5
  S -m "$t/a.wav" "$t/b.wav" "$t/fireball.wav"
  finish "$t/fireball.wav" fireball.mp3

  # Coin: the classic two-note ding.
  gen "$t/a.wav" 0.07 square "$(hz 83)" fade 0 0.07 0.01 vol 0.5
  gen "$t/b.wav" 0.3 square "$(hz 88)" fade 0 0.3 0.26 vol 0.5
  S "$t/a.wav" "$t/b.wav" "$t/coin.wav" lowpass 6000
  finish "$t/coin.wav" coin.wav
}

# ---- music --------------------------------------------------------------------------------

# voice DIR NAME INSTRUMENT BEAT "midi:beats ..." : one voice of a tune; "r" is a rest.
voice() {
  local dir=$1 name=$2 inst=$3 beat=$4 notes=$5 i=0 parts=()
  for n in $notes; do
    local m=${n%%:*} b=${n##*:}
    local d; d=$(awk -v b="$b" -v t="$beat" 'BEGIN { printf "%.4f", b * t }')
    local f="$dir/${name}_$i.wav"
    if [ "$m" = r ]; then
      S -n -r $R -c 1 -b 16 "$f" trim 0 "$d"
    else
      case $inst in
        lead) gen "$f" "$d" pluck "$(hz "$m")" fade 0 "$d" "$(awk -v d="$d" 'BEGIN { printf "%.4f", d * 0.4 }')" ;;
        bell) gen "$f" "$d" sine "$(hz "$m")" fade 0.005 "$d" "$(awk -v d="$d" 'BEGIN { printf "%.4f", d * 0.8 }')" vol 0.6 ;;
        bass) gen "$f" "$d" triangle "$(hz "$m")" fade 0.005 "$d" 0.05 vol 0.9 ;;
        pad) gen "$f" "$d" sawtooth "$(hz "$m")" lowpass 700 fade 0.08 "$d" 0.2 vol 0.35 ;;
      esac
    fi
    parts+=("$f"); i=$((i + 1))
  done
  S "${parts[@]}" "$dir/$name.wav"
}

# drums DIR BEAT REPEATS PATTERN: the pattern is in eighths (16 of them are two bars); "k" a kick,
# "h" a hat, "x" both, "." a rest.
drums() {
  local dir=$1 beat=$2 bars=$3 pattern=$4 parts=() i=0
  local e; e=$(awk -v t="$beat" 'BEGIN { printf "%.4f", t / 2 }')
  gen "$dir/kick.wav" "$e" sine 150-45 fade 0 "$e" "$e" vol 1.0
  gen "$dir/hat0.wav" 0.04 whitenoise highpass 7000 fade 0 0.04 0.035 vol 0.35
  S "$dir/hat0.wav" "$dir/hat.wav" pad 0 "$(awk -v e="$e" 'BEGIN { printf "%.4f", e - 0.04 }')"
  S -m "$dir/kick.wav" "$dir/hat.wav" "$dir/both.wav"
  S -n -r $R -c 1 -b 16 "$dir/rest.wav" trim 0 "$e"
  for ((b = 0; b < bars; b++)); do
    for ((k = 0; k < ${#pattern}; k++)); do
      case ${pattern:$k:1} in
        k) parts+=("$dir/kick.wav") ;; h) parts+=("$dir/hat.wav") ;; x) parts+=("$dir/both.wav") ;; *) parts+=("$dir/rest.wav") ;;
      esac
      i=$((i + 1))
    done
  done
  S "${parts[@]}" "$dir/drums.wav"
}

# tune NAME BEAT LEAD BASS PAD DRUMPATTERN: mixes the voices into a loop of exactly 16 beats.
tune() {
  local name=$1 beat=$2 lead=$3 bass=$4 pad=$5 pattern=$6
  local dir=$tmp/$name; mkdir -p "$dir"
  local len; len=$(awk -v t="$beat" 'BEGIN { printf "%.4f", 16 * t }')
  voice "$dir" lead lead "$beat" "$lead"
  voice "$dir" bass bass "$beat" "$bass"
  voice "$dir" pad pad "$beat" "$pad"
  drums "$dir" "$beat" 2 "$pattern"
  for v in lead bass pad drums; do S "$dir/$v.wav" "$dir/${v}_fit.wav" pad 0 1 trim 0 "$len"; done
  S -m -v 0.6 "$dir/lead_fit.wav" -v 0.45 "$dir/bass_fit.wav" -v 0.3 "$dir/pad_fit.wav" -v 0.35 "$dir/drums_fit.wav" \
    "$dir/mix.wav" gain -3 reverb 20 trim 0 "$len"
  finish "$dir/mix.wav" "$name.mp3" 64
}

music() {
  # Menu: a bouncy tune in C major.
  tune mainmusic 0.5 \
    "72:0.5 76:0.5 79:0.5 76:0.5 77:0.5 81:0.5 84:1 83:0.5 79:0.5 86:0.5 83:0.5 84:1 r:0.5 79:0.5 76:0.5 79:0.5 81:0.5 79:0.5 77:0.5 76:0.5 74:1 72:1 76:0.5 77:0.5 79:1 r:1" \
    "48:1 55:1 53:1 57:1 55:1 59:1 48:1 55:1 53:1 57:1 55:1 50:1 48:2 55:2" \
    "60:4 65:4 67:4 60:4" "x.h.k.h.x.h.k.hh"
  # Play theme 1: quick and bright, G major.
  tune playmusic1 0.45 \
    "79:0.5 83:0.5 86:0.5 83:0.5 84:0.5 81:0.5 79:1 78:0.5 81:0.5 84:0.5 81:0.5 83:1 79:1 76:0.5 79:0.5 83:0.5 81:0.5 79:0.5 78:0.5 76:0.5 78:0.5 79:2 r:0.5 74:0.5 76:0.5 78:0.5" \
    "43:1 50:1 43:1 50:1 50:1 45:1 50:1 45:1 40:1 47:1 40:1 47:1 43:1 50:1 43:2" \
    "67:4 66:4 64:4 67:4" "x.hkx.hkx.hkx.hh"
  # Play theme 2: a swinging tune in D dorian.
  tune playmusic2 0.48 \
    "74:0.75 77:0.25 81:0.5 79:0.5 77:0.5 76:0.5 74:1 72:0.75 76:0.25 79:0.5 77:0.5 76:1 72:1 74:0.5 77:0.5 81:0.5 84:0.5 83:0.5 81:0.5 79:0.5 77:0.5 74:2 r:1 72:0.5 73:0.5" \
    "38:1.5 45:0.5 38:1 45:1 36:1.5 43:0.5 36:1 43:1 41:1.5 48:0.5 41:1 48:1 43:1.5 50:0.5 38:2" \
    "62:4 60:4 65:4 62:4" "x.hhk.hhx.hhk.hx"
  # Danger: a tense, driving loop in E minor with a chromatic line.
  tune smogmusic 0.36 \
    "76:0.5 75:0.5 76:0.5 79:0.5 78:0.5 77:0.5 76:1 76:0.5 75:0.5 76:0.5 83:0.5 82:0.5 81:0.5 79:1 79:0.5 78:0.5 77:0.5 76:0.5 75:0.5 76:0.5 71:1 76:0.5 r:0.5 76:0.5 r:0.5 76:2" \
    "40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 43:0.5 43:0.5 43:0.5 43:0.5 42:0.5 42:0.5 42:0.5 42:0.5 40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 40:0.5 39:0.5 39:0.5 39:0.5 39:0.5 40:2" \
    "52:4 55:4 52:4 51:4" "xhxhxhxhxhxhxhxx"
}

effects &
fx=$!
music
wait $fx
echo "soundgen: $(ls "$out/sound" | wc -l) sounds in $out/sound"
