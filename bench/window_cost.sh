#!/usr/bin/env bash
# window_cost.sh QUORVEL [RUNS [ARGS...]] -- the window's cost per frame: level 1 (or what ARGS
# start instead, e.g. "--scene menu"; default "--level 1") at 540x960 under a virtual display
# (xvfb-run), 600 frames, once per renderer: the default start (--renderer auto), SDL's software
# renderer and the accelerated driver (a software OpenGL under Xvfb). RENDERERS picks them
# (default "auto software gl"; "default" starts without --renderer, for a build that has none).
# CPU per frame is the process's own user+system time (all its threads, from /usr/bin/time)
# over the frames (FRAMES, default 600); wall per frame too. One line per run. The cost of level
# play alone is the difference between a run of 1200 frames and one of 600 (the level is in play
# from about frame 250), over 600.
set -euo pipefail
quorvel="$1"
runs="${2:-3}"
frames="${FRAMES:-600}"
start=("${@:3}")
[ ${#start[@]} -gt 0 ] || start=(--level 1)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_RENDER_DRIVER
for renderer in ${RENDERERS:-auto software gl}; do
  choose=()
  [ "$renderer" = default ] || choose=(--renderer "$renderer")
  for run in $(seq "$runs"); do
    rm -f "$work/store.db"
    xvfb-run -a /usr/bin/time -f "%U %S %e" -o "$work/time.txt" \
      "$quorvel" "${start[@]}" "${choose[@]}" --frames "$frames" --store "$work/store.db" --seed 1 \
      > /dev/null 2> "$work/err.txt" || { cat "$work/err.txt"; exit 1; }
    read -r user sys wall < "$work/time.txt"
    awk -v d="$renderer" -v r="$run" -v u="$user" -v s="$sys" -v w="$wall" -v f="$frames" \
      'BEGIN { printf "%-8s run %d: cpu %.2f ms/frame (user %.2f s, sys %.2f s), wall %.2f ms/frame\n", d, r, (u+s)*1000/f, u, s, w*1000/f }'
  done
done
