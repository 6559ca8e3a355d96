#!/usr/bin/env bash
# bench/web_cost.sh NATIVE_DIR WEB_DIR [SEEDS] [RUNS] -- the wasm build's cost beside the native
# one's, measured in one run: the frame benchmarks (medians of three), the bot playing all sixty
# levels undrawn (best of RUNS for each seed), the start of a run, and the download size of the
# wasm and the game's data, compressed. Each folder holds quorvel (quorvel.js) and benchmarks
# (benchmarks.js: scripts/web-build --target benchmarks).
#   bench/web_cost.sh build-bench build-web "1 2 3" 3
set -euo pipefail
native_dir="$1"
web_dir="$2"
native="$native_dir/quorvel"
wasm="$web_dir/quorvel.js"
seeds="${3:-1 2 3}"
runs="${4:-3}"
node="${NODE:-node}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# ---- the frame benchmarks: the same suites, medians of three repetitions -----------------------
filter='BM_PlayFrameSimulationOnly/(20|200|400)$|BM_PlayFrame/200$|BM_LevelSetUp/0$|BM_BridgeAnswer/answer:0$'
medians() {  # command...: lines "name microseconds"
  "$@" --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("aggregate_name") == "median":
        print(b["run_name"], b["real_time"] * scale[b["time_unit"]])'
}
medians "$native_dir/benchmarks" >"$work/native.txt"
medians "$node" "$web_dir/benchmarks.js" >"$work/wasm.txt"
echo "| benchmark | native | wasm (node) | wasm / native |"
echo "|---|---|---|---|"
python3 -c '
import sys
native = dict(line.split() for line in open(sys.argv[1]))
wasm = dict(line.split() for line in open(sys.argv[2]))
for name, n in native.items():
    if name in wasm:
        n, w = float(n), float(wasm[name])
        print(f"| `{name}` | {n:.3g} µs | {w:.3g} µs | {w / n:.2f} |")
' "$work/native.txt" "$work/wasm.txt"
echo

# ---- whole runs: best wall time of RUNS --------------------------------------------------------
# best COMMAND...: "seconds frames" (frames from the last JSON line, when it has them).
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
frames = last.split('"frames":')[1].split(",")[0].rstrip("}") if '"frames":' in last else "1"
print(f"{min(times):.3f} {frames}")
EOF
}

echo "| run | frames | native | wasm (node) | wasm / native |"
echo "|---|---|---|---|---|"
for seed in $seeds; do
  read -r tn frames < <(best "$native" --headless --quiet --autoplay --all --seed "$seed")
  read -r tw _ < <(best "$node" "$wasm" --headless --quiet --autoplay --all --seed "$seed")
  python3 -c '
import sys
tn, tw, f = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
print(f"| --autoplay --all --seed {sys.argv[4]} | {f} | {tn:.2f} s, {tn/f*1e6:.2f} µs/frame | {tw:.2f} s, {tw/f*1e6:.2f} µs/frame | {tw/tn:.2f} |")
' "$tn" "$tw" "$frames" "$seed"
done
read -r sn _ < <(best "$native" --headless --quiet --frames 1)
read -r sw _ < <(best "$node" "$wasm" --headless --quiet --frames 1)
python3 -c '
import sys
sn, sw = float(sys.argv[1]), float(sys.argv[2])
print(f"| start and one frame (--frames 1) | 1 | {sn*1000:.0f} ms | {sw*1000:.0f} ms | {sw/sn:.1f} |")
' "$sn" "$sw"

# ---- download: the wasm and its JavaScript, and the data folder the program reads (as installed:
# without the art generator's frame list), raw and gzip -9 ------------------------------------------
wasm_file="${wasm%.js}.wasm"
data="$web_dir/Resources/"
size() { stat -L -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
mb() { python3 -c 'import sys; print(f"{int(sys.argv[1])/1e6:.2f} MB")' "$1"; }
tar -C "$data" --exclude=frames.txt -cf "$work/data.tar" .
echo
echo "| download | raw | gzip -9 |"
echo "|---|---|---|"
echo "| $(basename "$wasm_file") | $(mb "$(size "$wasm_file")") | $(mb "$(gz "$wasm_file")") |"
echo "| $(basename "$wasm") | $(mb "$(size "$wasm")") | $(mb "$(gz "$wasm")") |"
echo "| the game's data (Resources/, one tar) | $(mb "$(size "$work/data.tar")") | $(mb "$(gz "$work/data.tar")") |"
