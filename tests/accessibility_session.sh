#!/usr/bin/env bash
# A screen reader's client against the real program: Xvfb, a session bus of
# its own with the AT-SPI bus that it starts on demand, the program with
# accessibility on, and tests/atspi_client.py. Every process started here is
# stopped here.
#   tests/accessibility_session.sh <program>
set -euo pipefail
program="$1"
client="$(cd "$(dirname "$0")" && pwd)/atspi_client.py"
work="$(mktemp -d)"
chmod 700 "$work"

cleanup() {
    [ -n "${session:-}" ] && kill -- "-$session" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../tools/xvfb.sh"
abakus_start_xvfb "$work"
export XDG_RUNTIME_DIR="$work"
export XDG_CONFIG_HOME="$work/config" # the teacher's choices the program keeps: not the user's
export XDG_DATA_HOME="$work/data"     # nor the user's Verlauf
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The session and all it starts (the program, the accessibility bus and its
# registry) form a process group of their own, ended as a whole.
setsid dbus-run-session -- bash -c '
    "$1" &
    program=$!
    status=0
    /usr/bin/python3 "$2" || status=$?
    kill "$program"
    wait "$program" || true
    exit "$status"' session "$program" "$client" &
session=$!
status=0
wait "$session" || status=$?
session_group=$session
session=
kill -- "-$session_group" 2>/dev/null || true
exit "$status"
