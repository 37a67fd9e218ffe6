#!/usr/bin/env bash
# Installs what is missing, builds everything twice (plain, then with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; in between, runs the fuzz
# target of the number reading on its seed corpus and for a few seconds. Last, builds for
# Windows and tests the installer and the programs under wine (scripts/windows.sh), or says in
# one line that these tests are skipped when no Qt for Windows is at hand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh $(cat scripts/build-packages.txt) poppler-utils
# The validators of the install check, and the AT-SPI check's bus, X server and Python bindings.
bash scripts/install-deps.sh desktop-file-utils appstream xvfb xauth dbus at-spi2-core \
    python3-gi gir1.2-atspi-2.0

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
(cd build && ctest --output-on-failure -j "$jobs")

bash scripts/fuzz.sh --ci

export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELORIM_SANITIZE=ON
cmake --build build-sanitize
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

bash scripts/windows.sh --test
