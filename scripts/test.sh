#!/usr/bin/env bash
# Installs what is missing, builds everything twice (plain, then with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; in between, runs the fuzz
# target of the number reading on its seed corpus and for a few seconds. Last, builds for
# Windows and tests the installer and the programs under wine (scripts/windows.sh), or says in
# one line that these tests are skipped when no Qt for Windows is at hand. Each test runs with a
# home of its own; at the end, the user's own data and settings of Velorim must be as they were
# at the start, else the command fails saying so.
set -euo pipefail
cd "$(dirname "$0")/.."

# The user's own Velorim data and settings, where the trainer and velorim-fiche keep them
# (QStandardPaths, under the programs' names): each file's and folder's path, kind, size, time
# and, for a file, its SHA-256.
user_data() {
    local base name
    for base in "${XDG_DATA_HOME:-$HOME/.local/share}" "${XDG_CONFIG_HOME:-$HOME/.config}" \
        "${XDG_STATE_HOME:-$HOME/.local/state}"; do
        for name in velorim velorim-fiche; do
            [ -e "$base/$name" ] || continue
            find "$base/$name" -printf '%p %y %s %T@\n' | sort
            find "$base/$name" -type f -exec sha256sum {} + | sort -k2
        done
    done
}
user_data_before=$(user_data)
# Fails, naming what changed, where the tests changed the user's own data.
check_user_data() {
    local status=$? changed
    changed=$(diff <(echo "$user_data_before") <(user_data) |
        sed -n 's/^[<>] \([0-9a-f]\{64\}  \)\{0,1\}\([^ ]*\).*/\2/p' | sort -u | xargs) || true
    if [ -n "$changed" ]; then
        echo "test.sh: FAIL: the tests changed the user's own Velorim data: $changed" >&2
        [ "$status" -ne 0 ] || status=1
    else
        echo "test.sh: the user's own Velorim data and settings are as they were before the tests"
    fi
    exit "$status"
}
trap check_user_data EXIT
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
