#!/usr/bin/env bash
# The differential test: two builds of calcdesk_differential (tests/differential) run on the same
# seed and count, side by side, and must print the same lines: every text the cores show and
# every error message. ./test compares the build with the processor's extended format against
# the one with the software format.
#
# Usage: scripts/differential.sh REFERENCE OTHER [SEED [COUNT]]
#   REFERENCE, OTHER  commands that run a build's calcdesk_differential, split at blanks, e.g.
#                     build/debug/tests/differential/calcdesk_differential, or one behind an
#                     emulator: "qemu-aarch64-static -L ROOT ROOT/.../calcdesk_differential";
#                     relative paths are taken from the top of the source tree
#   SEED, COUNT       default 1 and 1200000
# The outputs are kept in DIFFERENTIAL_DIR (default build/differential) as reference.txt and
# other.txt; on a difference the first lines that differ are shown and the exit status is 1.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n '7,14p' "$0" >&2; exit 2; }
read -r -a reference <<< "$1"
read -r -a other <<< "$2"
seed=${3:-1}
count=${4:-1200000}
dir=${DIFFERENTIAL_DIR:-build/differential}
mkdir -p "$dir"

# Each run's wall-clock time, in seconds, into $dir/NAME.time.
run() {
    local name=$1
    shift
    local start end
    start=$(date +%s.%N)
    "$@" "$seed" "$count" > "$dir/$name.txt"
    end=$(date +%s.%N)
    echo "$start $end" | awk '{printf "%.1f\n", $2 - $1}' > "$dir/$name.time"
}
run reference "${reference[@]}" &
reference_pid=$!
run other "${other[@]}" &
other_pid=$!
status=0
wait "$reference_pid" || status=$?
wait "$other_pid" || status=$?
[ "$status" -eq 0 ] || { echo "differential: a run failed (status $status)" >&2; exit 1; }

lines=$(wc -l < "$dir/reference.txt")
if [ "$lines" -ne "$count" ]; then
    echo "differential: the reference printed $lines lines for $count cases" >&2
    exit 1
fi
echo "differential: seed $seed, $count cases; reference $(cat "$dir/reference.time") s, other $(cat "$dir/other.time") s"
if ! cmp -s "$dir/reference.txt" "$dir/other.txt"; then
    echo "differential: the outputs differ (reference <, other >); the first differences:" >&2
    diff "$dir/reference.txt" "$dir/other.txt" | head -n 20 >&2 || true
    echo "differential: $(diff "$dir/reference.txt" "$dir/other.txt" | grep -c '^<' || true) lines differ" >&2
    exit 1
fi
echo "differential: no displayed text differs"
