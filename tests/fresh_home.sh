#!/usr/bin/env bash
# Runs a test with a home of its own, so that neither the test nor any program it starts reads or
# writes the user's data:
#   fresh_home.sh <folder> <command> [arguments...]
# Empties <folder>, makes in it the home and the XDG base folders, points HOME and the XDG_*_HOME
# variables at them and XDG_RUNTIME_DIR at a runtime folder private to the user (mode 700), and
# runs the command.
set -euo pipefail
folder=${1:?the test\'s own folder}
shift
rm -rf "$folder"
mkdir -p "$folder"/home "$folder"/config "$folder"/data "$folder"/cache "$folder"/state
# The buses of a session make their sockets in the runtime folder, whose paths must stay within
# a socket's 107 bytes: from a folder deep down, the runtime folder is a short one in /tmp, named
# after the test's folder, and <folder>/runtime leads to it.
runtime=$folder/runtime
if [ ${#runtime} -gt 64 ]; then
    runtime=${TMPDIR:-/tmp}/velorim-test-$(id -u)-$(printf '%s' "$folder" | sha256sum | cut -c1-16)
    rm -rf "$runtime"
    ln -s "$runtime" "$folder"/runtime
fi
mkdir -m 700 "$runtime"
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
    XDG_CACHE_HOME="$folder/cache" XDG_STATE_HOME="$folder/state" XDG_RUNTIME_DIR="$runtime"
exec "$@"
