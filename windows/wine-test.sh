#!/usr/bin/env bash
# Runs a Qt Test program built for Windows under wine, for CTest (the Windows build's
# CMAKE_CROSSCOMPILING_EMULATOR): prints the results, which the program writes to a file since wine
# may lose a console program's output, and exits with the program's exit code.
#   wine-test.sh <program.exe> [arguments...]
# Needs WINEPREFIX, WINEPATH naming the folders of the DLLs, and an X server in DISPLAY.
set -uo pipefail
program=$1
shift
results=$(mktemp --suffix=.txt)
trap 'rm -f "$results"' EXIT
# Wine shows the host's root as drive Z:.
wine "$program" "$@" -o "Z:${results//\//\\},txt"
status=$?
cat "$results"
exit $status
