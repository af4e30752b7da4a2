#!/usr/bin/env bash
# The Linux part of ./test: builds everything (Debug, warnings as errors, in build/debug) and runs
# every test; then the same tests built with the sanitizers, and each fuzz target for a short while.
# ./test runs it on this machine and, through scripts/debian_root.sh, inside a Debian 13 root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
need_packages "${PACKAGING_PACKAGES[@]}"
need_packages "${BENCH_PACKAGES[@]}"
need_packages "${ACCESSIBILITY_PACKAGES[@]}" "${WAYLAND_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
need_packages "${REPRODUCIBLE_PACKAGES[@]}"

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALCDESK_WERROR=ON
cmake --build build/debug
ctest --test-dir build/debug --output-on-failure -j "$(nproc)"

# The same tests with the extended format in software (SoftExtended over MPFR, as on processors
# without the x87's), in build/soft; then the differential test: the same random cases through
# both builds' cores, every shown text compared. Where the processor has no x87 format, build/debug
# is itself the software build, and the comparison is left to the cross-platform one.
if [ "$(uname -m)" = x86_64 ]; then
    cmake -S . -B build/soft -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALCDESK_WERROR=ON \
        -DCALCDESK_SOFT_EXTENDED=ON
    cmake --build build/soft
    ctest --test-dir build/soft --output-on-failure -j "$(nproc)"
    scripts/differential.sh build/debug/tests/differential/calcdesk_differential \
        build/soft/tests/differential/calcdesk_differential
fi

# The same unit, widget and window tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# (g++, in build/asan); any report fails its test. Leaks that system libraries keep under a real
# X display are suppressed (tests/robustness/lsan.supp). One test is left out: it runs out of file
# descriptors on purpose, and UBSan's type check needs one to look at memory, so it reports a
# false "invalid vptr" there.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALCDESK_WERROR=ON \
    "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
cmake --build build/asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/robustness/lsan.supp:print_suppressions=0" \
    ctest --test-dir build/asan --output-on-failure -j "$(nproc)" \
    -E '^SettingsFileTest[.]NoFreeFileDescriptorIsTooManyOpenFiles$'

# Every fuzz target for about 20 s on its seeds (fuzz/check; longer runs: fuzz/run).
fuzz/check
