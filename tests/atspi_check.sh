#!/usr/bin/env bash
# Runs atspi_check.py against the program under a virtual X server, on a session bus of its own
# where the AT-SPI bus starts on demand.
#   atspi_check.sh <program>
# Exits 77 (skipped), saying why, when the tools are missing.
set -euo pipefail
here=${BASH_SOURCE[0]%/*}

# Debian's Python, which has the GObject bindings, even where another python3 comes first.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3 || true)
missing=()
for tool in xvfb-run xauth dbus-run-session "$python"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi-bus-launcher)
if [ ${#missing[@]} -ne 0 ]; then
    echo "SKIPPED: AT-SPI cannot start, missing: ${missing[*]} (Debian packages xvfb, xauth," \
        "dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0)"
    exit 77
fi

exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    dbus-run-session -- "$python" "$here/atspi_check.py" "$1"
