#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, and runs them one after the other: the
# decimal text reading (fuzz/corpus), the pupil's report reading (fuzz/corpus-report) and the
# reading of a class's folder of reports with its CSV file (fuzz/corpus-class).
#   bash scripts/fuzz.sh          the long run: 10 million inputs of numbers, 1 million reports,
#                                 100 000 folders
#   bash scripts/fuzz.sh --ci     each seed corpus, then a few seconds of fuzzing each
# Further arguments go to libFuzzer (-runs=50000000, -jobs=2, ...). New inputs, crashes and their
# reproducers are written under build-fuzz/fuzz/<target>/, never into fuzz/. Exits non-zero when
# an input breaks an oracle or trips a sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

ci=false
if [ "${1:-}" = --ci ]; then
    ci=true
    shift
fi

# llvm-14 brings llvm-symbolizer, without which the sanitizers cannot name the functions of a
# report, nor match the suppressions of fuzz/lsan.supp, which name functions.
bash scripts/install-deps.sh $(cat scripts/build-packages.txt) clang libclang-rt-14-dev llvm-14
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ ! -x "$symbolizer" ]; then
    echo "fuzz.sh: $symbolizer is missing (package llvm-14)" >&2
    exit 1
fi
export ASAN_SYMBOLIZER_PATH=$symbolizer
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}external_symbolizer_path=$symbolizer
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELORIM_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz --target fuzz_readdecimal fuzz_readreport fuzz_readclass

# fuzz <target> <dictionary> <seed corpus> <inputs of the long run> [libFuzzer arguments]
fuzz() {
    local target=$1 dictionary=$2 seeds=$3 runs=$4
    shift 4
    local fuzzer=build-fuzz/fuzz/$target
    local work=build-fuzz/fuzz/$target.work
    mkdir -p "$work/artifacts"
    local options=(-dict="$dictionary" -artifact_prefix="$work/artifacts/" -timeout=10
                   -print_final_stats=1)
    # The first directory receives the new inputs; the seed corpus is only read.
    rm -rf "$work/corpus"
    mkdir -p "$work/corpus"
    echo "== $target"
    local status=0
    if $ci; then
        "$fuzzer" "${options[@]}" "$seeds"/* &&
            "$fuzzer" "${options[@]}" -max_total_time=5 "$@" "$work/corpus" "$seeds" || status=$?
    else
        "$fuzzer" "${options[@]}" -runs="$runs" "$@" "$work/corpus" "$seeds" || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        echo "fuzz.sh: $target failed (status $status)" >&2
        failed+=("$target")
    fi
}
failed=()

fuzz fuzz_readdecimal fuzz/decimal.dict fuzz/corpus 10000000 "$@"
fuzz fuzz_readreport fuzz/report.dict fuzz/corpus-report 1000000 -max_len=4096 "$@"
# Qt's own leaks at the end of the class's target (fuzz/lsan.supp).
LSAN_OPTIONS=suppressions=fuzz/lsan.supp:external_symbolizer_path=$symbolizer \
    fuzz fuzz_readclass fuzz/report.dict fuzz/corpus-class 100000 -max_len=16384 "$@"

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: FAIL: ${failed[*]}"
    exit 1
fi
echo "fuzz.sh: every target passed"
