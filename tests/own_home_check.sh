#!/usr/bin/env bash
# Checks that a test's home is its own: started by fresh_home.sh as every test is, from a home
# and XDG folders that stand for the user's, the trainer writes its record into the test's own data
# folder, and nothing into the folders it was started from.
#   own_home_check.sh <fresh_home.sh> <trainer>
set -euo pipefail
fresh_home=$1 trainer=$2

work=$(mktemp -d)
trainer_pid=
trap '[ -z "$trainer_pid" ] || kill "$trainer_pid" 2>/dev/null; rm -rf "$work"' EXIT
users=$work/user
mkdir "$users"
HOME=$users/home XDG_CONFIG_HOME=$users/config XDG_DATA_HOME=$users/data \
    XDG_CACHE_HOME=$users/cache XDG_STATE_HOME=$users/state XDG_RUNTIME_DIR=$users/runtime \
    QT_QPA_PLATFORM=offscreen bash "$fresh_home" "$work/test" "$trainer" &
trainer_pid=$!

# The trainer opens its record once its window is on screen.
record=$work/test/data/velorim/suivi.sqlite
for _ in $(seq 600); do
    if [ -s "$record" ] || ! kill -0 "$trainer_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
kill "$trainer_pid" 2>/dev/null || true
wait "$trainer_pid" 2>/dev/null || true
trainer_pid=

status=0
if [ ! -s "$record" ]; then
    echo "FAIL: the trainer wrote no record into the test's own data folder"
    status=1
fi
written=$(cd "$users" && find . -mindepth 1 | sort | xargs)
if [ -n "$written" ]; then
    echo "FAIL: the trainer wrote into the home and XDG folders it was started from: $written"
    status=1
fi
[ $status -eq 0 ] && echo "The trainer wrote only into the test's own home:" \
    "$(cd "$work/test" && find . -type f | sort | xargs)"
exit $status
