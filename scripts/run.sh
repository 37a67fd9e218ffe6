#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# With the virtual display that the program's message suggests where there is no screen.
bash scripts/install-deps.sh $(cat scripts/build-packages.txt) xvfb xauth
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target velorim
# Without a display the program says so in one line and ends with status 3; this script then
# tells how to start it on a virtual display.
status=0
build/app/velorim || status=$?
if [ "$status" -eq 3 ]; then
    echo "run.sh : sans écran, lancez-le sur un écran virtuel Xvfb (paquets xvfb et xauth) :" \
        "xvfb-run -a $(printf '%q' "$PWD/build/app/velorim")" >&2
fi
exit "$status"
