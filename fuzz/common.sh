# Shared by fuzz/run and fuzz/check (sourced from the top of the worktree): building the fuzz
# targets and running one of them with its options.

FUZZ_BUILD=build/fuzz
choose_fuzz_clang

# Every target and the longest input it takes. The texts of the number and solver targets are
# a few dozen characters each; the settings reader only looks at the first line or so.
declare -A FUZZ_MAX_LEN=(
    [number_text]=128
    [calculator_state]=256
    [solve_triangle]=256
    [solve_quadratic]=128
    [bases]=256
    [settings]=1024
)
FUZZ_TARGETS=(number_text calculator_state solve_triangle solve_quadratic bases settings)
declare -A FUZZ_DICT=(
    [number_text]=numbers
    [calculator_state]=numbers
    [solve_triangle]=numbers
    [solve_quadratic]=numbers
    [bases]=bases
    [settings]=settings
)

# Configures build/fuzz with the release's clang (ASan, UBSan and libFuzzer's coverage on every library;
# tests off) and builds the fuzz targets and the cores they link, nothing of Qt.
fuzz_build() {
    cmake -S . -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="clang++-$FUZZ_CLANG_VERSION" -DCALCDESK_FUZZ=ON -DCALCDESK_BUILD_TESTS=OFF >/dev/null
    cmake --build "$FUZZ_BUILD" --target fuzz_all
}

# fuzz_build, showing its output only when it fails.
fuzz_build_quietly() {
    local out
    if ! out=$(fuzz_build 2>&1); then
        echo "$out" >&2
        return 1
    fi
}

# fuzz_seed TARGET CORPUS: puts the seeds of fuzz/corpus/TARGET into the working corpus CORPUS
# (libFuzzer is only ever given the working corpus, so the seeds are never written).
fuzz_seed() {
    mkdir -p "$2"
    cp "fuzz/corpus/$1"/* "$2"/
}

# fuzz_one TARGET SECONDS CORPUS ARTIFACT_DIR LOG [libFuzzer options...]
# Runs TARGET for SECONDS on CORPUS (new inputs are written there); returns libFuzzer's status.
# A crash, a broken invariant, a sanitizer report, a leak, an input that runs for more than
# 10 s or takes more than 2 GB all end the run with a failure and leave the input in
# ARTIFACT_DIR.
fuzz_one() {
    local target=$1 seconds=$2 corpus=$3 artifacts=$4 log=$5
    shift 5
    mkdir -p "$corpus" "$artifacts"
    # llvm's symbolizer names the functions in a report.
    ASAN_SYMBOLIZER_PATH="/usr/lib/llvm-$FUZZ_CLANG_VERSION/bin/llvm-symbolizer" \
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$FUZZ_BUILD/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len="${FUZZ_MAX_LEN[$target]}" -print_final_stats=1 \
        -dict="fuzz/dict/${FUZZ_DICT[$target]}.dict" -artifact_prefix="$artifacts/" "$@" \
        "$corpus" >"$log" 2>&1
}

# The executions a finished run reports in its log.
fuzz_executions() {
    sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -n 1
}

# Whether a log shows a sanitizer report or a broken invariant even where the status did not.
fuzz_log_clean() {
    ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|broken invariant' "$1"
}
