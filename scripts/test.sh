#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the suite as built
# for use, the plain libraries built without Qt, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each fuzz
# target, and the Debian package.
#   test.sh --quick   only the suite, in the existing build/: nothing is
#                     installed, changed sources are rebuilt, no sanitizers,
#                     no fuzzing and no package
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${HIBIMAKER_FUZZ_SECONDS:-60}

if [ "${1:-}" = --quick ]; then
    if ! [ -f build/CMakeCache.txt ]; then
        echo "test.sh --quick: there is no build/ yet; run scripts/test.sh once" >&2
        exit 1
    fi
    cmake --build build -j"$jobs"
    exec ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
fi

scripts/setup.sh test

echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== run-time, month and page libraries without Qt"
cmake -S . -B build-noqt -DCMAKE_BUILD_TYPE=Release -DHIBIMAKER_GUI=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DHIBIMAKER_BENCH=OFF >/dev/null
cmake --build build-noqt -j"$jobs"
# The browser reads the same pages whichever way the writer is built: the
# suite above has read them.
ctest --test-dir build-noqt --output-on-failure -j"$jobs" -LE browser

echo "== tests under ASan and UBSan"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHIBIMAKER_SANITIZE=ON \
    -DHIBIMAKER_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE browser

echo "== fuzzing, ${fuzz_seconds} s a target"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHIBIMAKER_GUI=OFF -DHIBIMAKER_FUZZ=ON -DHIBIMAKER_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_strtoint fuzz_page
fuzz/run.sh build-fuzz "$fuzz_seconds"

echo "== the Debian package"
deb=$(scripts/package.sh | tail -n 1)
bash packaging/check_package.sh "$deb" build/window_geometry.tsv
