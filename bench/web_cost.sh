#!/usr/bin/env bash
# bench/web_cost.sh NATIVE WASM_JS [SEEDS] [RUNS] -- the wasm program's cost beside the native one's,
# measured in one run: the bot playing all sixty levels undrawn (best of RUNS for each seed), the
# start of a run, and the download size of the wasm and the game's data, compressed.
#   bench/web_cost.sh build/quorvel build-web/quorvel.js "1 2 3" 3
set -euo pipefail
native="$1"
wasm="$2"
seeds="${3:-1 2 3}"
runs="${4:-3}"
node="${NODE:-node}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# best SECONDS-OF-RUNS COMMAND...: the shortest wall time of RUNS runs, in seconds.
best() {
  python3 - "$runs" "$work" "$@" <<'EOF'
import subprocess, sys, time, os
runs, work, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
times = []
for i in range(runs):
    store = os.path.join(work, f"s{time.time_ns()}.sqlite")
    t = time.perf_counter()
    out = subprocess.run(cmd + ["--store", store], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    times.append(time.perf_counter() - t)
last = out.decode().strip().splitlines()[-1] if out.strip() else ""
frames = ""
if '"frames":' in last:
    frames = last.split('"frames":')[1].split(",")[0].rstrip("}")
print(f"{min(times):.3f} {frames}")
EOF
}

echo "| run | frames | native | wasm (node) | wasm / native |"
echo "|---|---|---|---|---|"
tn_all=0
tw_all=0
for seed in $seeds; do
  read -r tn frames < <(best "$native" --headless --quiet --autoplay --all --seed "$seed")
  read -r tw _ < <(best "$node" "$wasm" --headless --quiet --autoplay --all --seed "$seed")
  python3 -c "
import sys
tn, tw, f = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
print(f'| --autoplay --all --seed {sys.argv[4]} | {f} | {tn:.2f} s, {tn/f*1e6:.2f} µs/frame | {tw:.2f} s, {tw/f*1e6:.2f} µs/frame | {tw/tn:.2f} |')
" "$tn" "$tw" "$frames" "$seed"
done
read -r sn _ < <(best "$native" --headless --quiet --frames 1)
read -r sw _ < <(best "$node" "$wasm" --headless --quiet --frames 1)
python3 -c "
import sys
sn, sw = float(sys.argv[1]), float(sys.argv[2])
print(f'| start and one frame (--frames 1) | 1 | {sn*1000:.0f} ms | {sw*1000:.0f} ms | {sw/sn:.1f} |')
" "$sn" "$sw"

# Sizes: the wasm and its JavaScript, and the data folder the program reads (as installed:
# without the art generator's frame list), raw and gzip -9.
wasm_file="${wasm%.js}.wasm"
data="$(dirname "$wasm")/Resources/"
size() { stat -L -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
tar -C "$data" --exclude=frames.txt -cf "$work/data.tar" .
mb() { python3 -c "import sys; print(f'{int(sys.argv[1])/1e6:.2f} MB')" "$1"; }
echo
echo "| download | raw | gzip -9 |"
echo "|---|---|---|"
echo "| $(basename "$wasm_file") | $(mb "$(size "$wasm_file")") | $(mb "$(gz "$wasm_file")") |"
echo "| $(basename "$wasm") | $(mb "$(size "$wasm")") | $(mb "$(gz "$wasm")") |"
echo "| the game's data (Resources/, one tar) | $(mb "$(size "$work/data.tar")") | $(mb "$(gz "$work/data.tar")") |"
