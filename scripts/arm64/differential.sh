#!/usr/bin/env bash
# The differential run of the arm64 stage (inside the cross root of scripts/arm64/cross.sh, after
# the arm64 build): calcdesk_differential built for x86-64 with the processor's extended format
# (build/x86-64) and for arm64 with the software one (build/arm64, run under QEMU) prints every
# text the four cores show for the same seeded random cases; scripts/differential.sh compares them
# and fails on any difference. The cases are split into runs of one seed each, as many at a time as
# there are processors, each pair in build/differential-arm64/SEED.
# Usage: scripts/arm64/differential.sh [RUNS [CASES_PER_RUN [FIRST_SEED]]]
#   defaults: 16 runs of 125000 cases from seed 1001, two million cases in all.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-16}
cases=${2:-125000}
first=${3:-1001}
cmake -S . -B build/x86-64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALCDESK_WERROR=ON >/dev/null
cmake --build build/x86-64 --target calcdesk_differential >/dev/null
cmake --build build/arm64 --target calcdesk_differential >/dev/null
program=tests/differential/calcdesk_differential
rm -rf build/differential-arm64
t0=$(date +%s)
status=0
seq "$first" $((first + runs - 1)) |
    xargs -P "$(nproc)" -I SEED env DIFFERENTIAL_DIR=build/differential-arm64/SEED \
        scripts/differential.sh "build/x86-64/$program" "qemu-aarch64-static build/arm64/$program" \
        SEED "$cases" || status=$?
t1=$(date +%s)
echo "differential x86-64 / arm64: $((runs * cases)) cases, seeds $first to $((first + runs - 1))," \
    "in $((t1 - t0)) s on $(nproc) processors: $([ "$status" -eq 0 ] && echo "no text differs" ||
        echo "FAILED")"
exit "$status"
