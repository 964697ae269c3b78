#!/usr/bin/env bash
# Builds Abakus and runs every test. Installs missing Debian packages first.
#   tools/test.sh [build folder] [cmake options...]
set -euo pipefail
source "$(dirname "$0")/deps.sh"
abakus_install_missing
dir="${1:-$abakus_root/build}"
shift || true
abakus_build "$dir" "$@"
ctest --test-dir "$dir" --output-on-failure
