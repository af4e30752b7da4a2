#!/usr/bin/env bash
# Inside the cross root of scripts/arm64_test.sh (through bench/arm64): the core benchmarks built
# for x86-64 with the processor's extended format (build/x86-64) and for arm64 with the software one
# (build/arm64), run one after the other in the same run: x86-64 natively, x86-64 under QEMU's
# x86-64 user mode, and arm64 under QEMU's arm64 user mode, with the ratios. Figures only.
# Usage: scripts/arm64/bench.sh [BENCHMARK OPTIONS]   (default --benchmark_filter=worst|Power)
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/arm64/build.ninja ] || { echo "no arm64 build: run scripts/arm64_test.sh first" >&2; exit 1; }
cmake -S . -B build/x86-64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALCDESK_WERROR=ON >/dev/null
cmake --build build/x86-64 --target calcdesk_bench >/dev/null
cmake --build build/arm64 --target calcdesk_bench >/dev/null
[ $# -gt 0 ] || set -- '--benchmark_filter=worst|Power'
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
x86=build/x86-64/bench/calcdesk_bench
arm=build/arm64/bench/calcdesk_bench
echo "x86-64 natively..." >&2
"$x86" "$@" --benchmark_format=json >"$out/native.json"
echo "x86-64 under qemu-x86_64..." >&2
qemu-x86_64-static "$x86" "$@" --benchmark_format=json >"$out/qemu-x86.json"
echo "arm64 under qemu-aarch64..." >&2
qemu-aarch64-static "$arm" "$@" --benchmark_format=json >"$out/qemu-arm.json"
python3 - "$out" <<'PY'
import json, sys
d = sys.argv[1]
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
def load(name):
    rows = {}
    for b in json.load(open(f"{d}/{name}.json"))["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        rows[b.get("run_name", b["name"])] = b["real_time"] * scale[b["time_unit"]]
    return rows
native, qx, qa = load("native"), load("qemu-x86"), load("qemu-arm")
print(f"{'µs per call':<78} {'x86-64':>9} {'x86 QEMU':>9} {'arm QEMU':>9} {'arm/x86Q':>8} {'arm/x86':>8}")
for name, t in native.items():
    a, q = qa.get(name), qx.get(name)
    print(f"{name[:78]:<78} {t:9.2f} {q:9.2f} {a:9.2f} {a / q:8.2f} {a / t:8.2f}")
print(f"slowest arm64 under QEMU: {max(qa.values()):.1f} µs ({max(qa, key=qa.get)})")
PY
