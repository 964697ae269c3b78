#!/usr/bin/env bash
# Builds the program, and only the program, and starts it. Installs
# missing Debian packages first.
set -euo pipefail
source "$(dirname "$0")/deps.sh"
abakus_install_missing
abakus_build_program "$abakus_root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
exec "$abakus_root/build/abakus"
