cd /work/wt-arm64
time ctest --test-dir build/arm64 -j4 --output-on-failure > build/arm64/ctest.log 2>&1
tail -60 build/arm64/ctest.log
