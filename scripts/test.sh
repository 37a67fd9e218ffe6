#!/usr/bin/env bash
# Installs what is missing, builds everything twice (plain, then with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; in between, runs the fuzz
# targets of the number reading, of the pupil's report reading and of a class's folder reading on
# their seed corpora and for a few seconds each. Last, builds for Windows and tests the installer
# and the programs under wine (scripts/windows.sh), or says in one line that these tests are
# skipped when no Qt for Windows is at hand. Each step runs even when an earlier one failed (the
# installation of what is missing excepted), and the last line names every step that failed. Each
# test runs with a home of its own; at the end, the user's own data and settings of Velorim must be
# as they were at the start, else the command fails saying so.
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
# The steps that failed, by name.
failed_steps=()
# step <name> <command...>: runs the command, and notes <name> when it fails.
step() {
    local name=$1 status=0
    shift
    echo "test.sh: step \"$name\""
    "$@" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "test.sh: step \"$name\" failed (status $status)" >&2
        failed_steps+=("$name")
    fi
}
# Ends the run: fails naming what changed where the tests changed the user's own data, then says
# in the last line which steps failed, or that all passed.
finish() {
    local status=$? changed
    changed=$(diff <(echo "$user_data_before") <(user_data) |
        sed -n 's/^[<>] \([0-9a-f]\{64\}  \)\{0,1\}\([^ ]*\).*/\2/p' | sort -u | xargs) || true
    if [ -n "$changed" ]; then
        echo "test.sh: FAIL: the tests changed the user's own Velorim data: $changed" >&2
        failed_steps+=("the user's own data")
    else
        echo "test.sh: the user's own Velorim data and settings are as they were before the tests"
    fi
    if [ ${#failed_steps[@]} -gt 0 ]; then
        echo "test.sh: FAIL: failed steps: $(printf '%s, ' "${failed_steps[@]}" | sed 's/, $//')"
        [ "$status" -ne 0 ] || status=1
    elif [ "$status" -ne 0 ]; then
        echo "test.sh: FAIL: stopped with status $status before the end (see above)"
    else
        echo "test.sh: PASS: every step passed"
    fi
    exit "$status"
}
trap finish EXIT
bash scripts/install-deps.sh $(cat scripts/build-packages.txt) poppler-utils
# The validators of the install check, and the AT-SPI check's bus, X server and Python bindings.
bash scripts/install-deps.sh desktop-file-utils appstream xvfb xauth dbus at-spi2-core \
    python3-gi gir1.2-atspi-2.0

# The tests and wine write file names with accents and dashes ("Velorim – fiches d'exercices"):
# without a locale (POSIX, as in a bare container) they run in C.UTF-8, whose names are UTF-8;
# a UTF-8 locale of the user's, French or other, is kept.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
fi

jobs=$(nproc)

plain_tests() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build build &&
        (cd build && ctest --output-on-failure -j "$jobs")
}
step "plain build and tests" plain_tests

step "fuzzing" bash scripts/fuzz.sh --ci

sanitizer_tests() {
    export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELORIM_SANITIZE=ON &&
        cmake --build build-sanitize &&
        (cd build-sanitize && ctest --output-on-failure -j "$jobs")
}
step "sanitizer build and tests" sanitizer_tests

step "Windows build and tests" bash scripts/windows.sh --test
