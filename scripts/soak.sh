#!/usr/bin/env bash
# Runs the parts of ./test again and again on two processors that busy loops keep loaded, and
# reports every failure with the test, what it printed and the machine's load at the time. A part
# that fails is never run again to make it pass: a failure under load is a fault to find.
#
# Usage: scripts/soak.sh ROUNDS [PART]...
#   PART is linux (scripts/linux_test.sh), windows (scripts/windows/test.sh) or trixie
#   (scripts/debian_root.sh trixie); all three by default, in that order, in each round.
# Environment:
#   CALCDESK_SOAK_CPUS  the processors the parts and the busy loops share (taskset's list), by
#                       default the first two that this shell may run on;
#   CALCDESK_SOAK_BUSY  how many busy loops run beside the parts (2 per processor by default);
#   CALCDESK_SOAK_LOG   the folder for the logs (build/soak/TIME by default).
# Each run's whole output, every line stamped with the time, is in LOG/ROUND-PART.log, and the
# load average sampled every 2 s in LOG/ROUND-PART.load. The parts build in their usual folders
# (build/debug, build/asan, build/windows, the Debian 13 root's builds), so the first round
# builds what is missing and the others rebuild nothing. Exits 1 if any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/soak.sh ROUNDS [linux|windows|trixie]..." >&2
    exit 2
fi
rounds=$1
shift
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(linux windows trixie)
for part in "${parts[@]}"; do
    case $part in linux | windows | trixie) ;; *)
        echo "soak: unknown part $part (linux, windows or trixie)" >&2
        exit 2
        ;;
    esac
done

# The first two processors of this shell's affinity list ("0-3,8" and the like).
first_two_cpus() {
    local list cpus=() range a b
    list=$(taskset -pc $$ | sed 's/.*: *//')
    IFS=, read -ra ranges <<<"$list"
    for range in "${ranges[@]}"; do
        a=${range%-*} b=${range#*-}
        for ((c = a; c <= b && ${#cpus[@]} < 2; c++)); do cpus+=("$c"); done
    done
    local IFS=,
    echo "${cpus[*]}"
}
cpus=${CALCDESK_SOAK_CPUS:-$(first_two_cpus)}
ncpus=$(taskset -c "$cpus" nproc)
busy=${CALCDESK_SOAK_BUSY:-$((2 * ncpus))}
log=${CALCDESK_SOAK_LOG:-build/soak/$(date -u +%Y%m%dT%H%M%SZ)}
mkdir -p "$log"

command_of() {
    case $1 in
    linux) echo scripts/linux_test.sh ;;
    windows) echo scripts/windows/test.sh ;;
    trixie) echo scripts/debian_root.sh trixie ;;
    esac
}

busy_pids=()
sampler=
cleanup() {
    [ -z "$sampler" ] || kill "$sampler" 2>/dev/null || true
    local p
    for p in "${busy_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for ((i = 0; i < busy; i++)); do
    taskset -c "$cpus" sh -c 'exec yes >/dev/null' &
    busy_pids+=($!)
done
echo "soak: $rounds round(s) of ${parts[*]} on processors $cpus ($ncpus) beside $busy busy" \
    "loop(s); logs in $log"

# stamp: prefixes each line with the time (seconds since 1970) it was printed at.
stamp() {
    local line
    while IFS= read -r line || [ -n "$line" ]; do
        printf '%(%s)T %s\n' -1 "$line"
    done
}
# sample FILE: appends "TIME LOAD1 LOAD5 LOAD15" every 2 s.
sample() {
    local a b c rest
    while :; do
        read -r a b c rest </proc/loadavg
        printf '%(%s)T %s %s %s\n' -1 "$a" "$b" "$c" >>"$1"
        sleep 2
    done
}
# load_at FILE TIME: the last sample at or before TIME (the first one if none is).
load_at() {
    awk -v t="$2" 'NR == 1 { l = $2 " " $3 " " $4 } $1 <= t { l = $2 " " $3 " " $4 } END { print l }' "$1"
}
# load_range FILE: the 1-minute load's least, mean and greatest over the run.
load_range() {
    awk '{ n++; s += $2; if (n == 1 || $2 < lo) lo = $2; if ($2 > hi) hi = $2 }
         END { if (n) printf "%.1f/%.1f/%.1f", lo, s / n, hi; else print "-" }' "$1"
}

# report LOG LOAD: for each test that ctest names as failed, its lines from its result line up to
# the next test's (its output, with --output-on-failure) and the load when the result came;
# without such a test (a build step, a fuzz target, the prefix), the last 60 lines.
report() {
    local out=$1 load=$2 names name t
    names=$(sed -E 's/^[0-9]+ //' "$out" | awk '
        /^The following tests FAILED:/ { on = 1; next }
        on && /^[[:space:]]+[0-9]+ - / { sub(/^[[:space:]]+[0-9]+ - /, ""); sub(/ \([^)]*\)$/, ""); print; next }
        { on = 0 }' | sort -u)
    if [ -z "$names" ]; then
        echo "  no test named as failed; the run's last 60 lines:"
        tail -n 60 "$out" | sed -E 's/^[0-9]+ /    /'
        return
    fi
    while IFS= read -r name; do
        t=$(awk -v n="$name" '{ line = $0; sub(/^[0-9]+ /, "", line) }
            line ~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / && index(line, ": " n " ") { print $1; exit }' "$out")
        echo "  FAILED TEST $name at $(date -u -d "@${t:-0}" +%T) UTC, load $(load_at "$load" "${t:-0}"):"
        awk -v n="$name" '{ line = $0; sub(/^[0-9]+ /, "", line) }
            line ~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { on = index(line, ": " n " ") > 0 }
            line ~ /^[0-9]+% tests passed/ { on = 0 }
            on { print "    " line }' "$out"
    done <<<"$names"
}

summary=()
failures=0
for ((r = 1; r <= rounds; r++)); do
    for part in "${parts[@]}"; do
        out="$log/$r-$part.log" load="$log/$r-$part.load"
        : >"$load"
        sample "$load" &
        sampler=$!
        t0=$(date +%s)
        status=0
        # shellcheck disable=SC2046
        taskset -c "$cpus" $(command_of "$part") </dev/null 2>&1 | stamp >"$out" || status=$?
        t1=$(date +%s)
        kill "$sampler" 2>/dev/null || true
        wait "$sampler" 2>/dev/null || true
        sampler=
        line="round $r $part: $([ "$status" -eq 0 ] && echo ok || echo "FAILED (exit $status)")"
        line+=" in $((t1 - t0)) s, 1-minute load least/mean/greatest $(load_range "$load")"
        echo "$line"
        summary+=("$line")
        if [ "$status" -ne 0 ]; then
            failures=$((failures + 1))
            report "$out" "$load"
        fi
    done
done
echo "soak: ${#summary[@]} run(s), $failures failed, on processors $cpus beside $busy busy loop(s)"
printf '  %s\n' "${summary[@]}"
[ "$failures" -eq 0 ]
