#!/usr/bin/env bash
# Runs a command on a private X display that has a notification area (trayer), for the tests
# that need a real tray.
set -euo pipefail
if [ -z "${VAROZIZ_TRAY_DISPLAY:-}" ]; then
    exec env VAROZIZ_TRAY_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
trayer --edge top --align right --widthtype pixel --width 120 --height 24 &
tray=$!
trap 'kill "$tray" 2>/dev/null || true' EXIT
"$@"
