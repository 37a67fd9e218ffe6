#!/usr/bin/env bash
# Installs what is missing, builds the program and the benchmarks, and prints side by side:
# - the core throughput (when its benchmark is built);
# - the time of "Nouvelle consigne" in the real window with its figure (goal: under 5 ms);
# - the start of the program, of a bare Qt window and of the same window showing one label under
#   one Xvfb server: time from process start to the first window's map and peak resident memory
#   then, median of 20 runs each, with the ratios to the bare window (goals: at most 1.10x the
#   time and 1.15x the memory) and to the one-label window, the floor of any window that shows
#   text (goals: at most 1.05x each); once with nothing kept for the account (100 %), once with
#   the window's size kept at 200 %;
# - the memory of the program one second after its first window, once its record is open, against
#   the one-label window that also opens an SQLite file through Qt SQL once shown, the floor of any
#   window that keeps a record (goal: at most 1.05x), median of the same runs;
# - the time of a change of the window's size, repaint included (goal: under 50 ms);
# - the time velorim-fiche takes to write a sheet of 40 exercises with its key (goal under 2 s),
#   and a class set of 30 sheets of 12 exercises with its key booklet (goals under 3 s and
#   100 MB of peak memory);
# - the pupil's record, on the disk of the build folder: the time of writing one event (goal:
#   under 2 ms median) and of opening a year's record of 100,000 events and reading them all in a
#   new process (goal: well under 100 ms), then computing the mastery of every skill from them
#   (goal: under 100 ms in all); then a record of 1,000,000 events in the real window: its first
#   paint (not waiting for the record), the record taken in, and "Mes progrès" shown (goal: under
#   1 s);
# - the pupil's practice on the click's path: a refused line clicked in the real window with and
#   without the record, and one verdict's event made and written (goal: under 2 ms median);
# - the time of the class's results: 35 pupils' reports of a year of work each, read from their
#   folder and shown in the teacher's window (goal under 1 s).
# Set VELORIM_START_RUNS to change the number of runs (at least 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh $(cat scripts/build-packages.txt) xvfb xauth python3 libx11-6

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=(velorim velorim_bare_window velorim_label_window velorim_label_record_window velorim_fiche
    velorim_record_time velorim_practice_time velorim_big_record)
if cmake --build build --target help | grep '^velorim_core_throughput:' >/dev/null; then
    targets+=(velorim_core_throughput)
fi
if cmake --build build --target help | grep '^velorim_newexercise_time:' >/dev/null; then
    targets+=(velorim_newexercise_time)
fi
if cmake --build build --target help | grep '^velorim_zoom_time:' >/dev/null; then
    targets+=(velorim_zoom_time)
fi
targets+=(velorim_class_time)
cmake --build build --target "${targets[@]}"

if [ -x build/bench/velorim_core_throughput ]; then
    build/bench/velorim_core_throughput
    echo
fi

sheet_folder=$(mktemp -d)
sheet_times=()
for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    QT_QPA_PLATFORM=offscreen build/fiche/velorim-fiche --exercices 40 --numero "$run" \
        --sortie "$sheet_folder/fiche.pdf" >/dev/null
    sheet_times+=($((($(date +%s%N) - start) / 1000000)))
done
rm -r "$sheet_folder"
echo "Worksheet: 40 exercises and their key written in" \
    "$(printf '%s\n' "${sheet_times[@]}" | sort -n | sed -n 3p) ms (median of 5 runs; goal < 2000 ms)"
python3 bench/classset.py build/fiche/velorim-fiche
echo

record_folder=$(mktemp -d -p build)
build/bench/velorim_record_time "$record_folder"
xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" \
    build/bench/velorim_practice_time "$record_folder"
rm -r "$record_folder"
echo
record_folder=$(mktemp -d -p build)
xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" \
    build/bench/velorim_big_record "$record_folder"
rm -r "$record_folder"
echo

# The account's settings and data in a folder of their own: none kept, then the window at 200 %.
settings=$(mktemp -d)
for kept in "" 200; do
    rm -rf "${settings:?}"/*
    if [ -n "$kept" ]; then
        mkdir -p "$settings/velorim"
        printf '[window]\nzoom=%s\n' "$kept" >"$settings/velorim/velorim.conf"
        echo
        echo "The window's size kept at $kept %:"
    else
        echo "Nothing kept for the account (100 %):"
    fi
    XDG_CONFIG_HOME="$settings" XDG_DATA_HOME="$settings" \
        xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" python3 bench/startup.py "${VELORIM_START_RUNS:-20}" build/app/velorim \
        build/bench/velorim_bare_window build/bench/velorim_label_window
    if [ -z "$kept" ]; then
        echo
        XDG_CONFIG_HOME="$settings" XDG_DATA_HOME="$settings" \
            xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" python3 bench/startup.py --settled "${VELORIM_START_RUNS:-20}" build/app/velorim \
            build/bench/velorim_label_record_window
    fi
done
rm -r "$settings"

if [ -x build/bench/velorim_newexercise_time ]; then
    echo
    xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" \
        build/bench/velorim_newexercise_time
fi

if [ -x build/bench/velorim_zoom_time ]; then
    echo
    xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" \
        build/bench/velorim_zoom_time
fi

echo
xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" build/bench/velorim_class_time
