#!/usr/bin/env bash
# Builds the fuzz target of the decimal text reading with clang and libFuzzer, and runs it.
#   bash scripts/fuzz.sh          the long run: 10 million inputs, from the seed corpus
#   bash scripts/fuzz.sh --ci     the seed corpus, then a few seconds of fuzzing
# Further arguments go to libFuzzer (-runs=50000000, -jobs=2, ...). New inputs, crashes and their
# reproducers are written under build-fuzz/fuzz/, never into fuzz/corpus/. Exits non-zero when an
# input breaks the oracle or trips a sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

ci=false
if [ "${1:-}" = --ci ]; then
    ci=true
    shift
fi

bash scripts/install-deps.sh $(cat scripts/build-packages.txt) clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELORIM_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz --target fuzz_readdecimal

fuzzer=build-fuzz/fuzz/fuzz_readdecimal
work=build-fuzz/fuzz
mkdir -p "$work/artifacts"
options=(-dict=fuzz/decimal.dict -artifact_prefix="$work/artifacts/" -timeout=10
         -print_final_stats=1)

# The first directory receives the new inputs; the seed corpus is only read.
rm -rf "$work/corpus"
mkdir -p "$work/corpus"
if $ci; then
    "$fuzzer" "${options[@]}" fuzz/corpus/*
    "$fuzzer" "${options[@]}" -max_total_time=5 "$@" "$work/corpus" fuzz/corpus
else
    "$fuzzer" "${options[@]}" -runs=10000000 "$@" "$work/corpus" fuzz/corpus
fi
