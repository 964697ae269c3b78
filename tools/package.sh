#!/usr/bin/env bash
# Builds the Debian package of Abakus in build-package/ (CPack, hardened
# release build) and prints its path. Installs missing Debian packages first.
#   tools/package.sh [cmake options, such as -DABAKUS_APP_ID=...]
set -euo pipefail
source "$(dirname "$0")/deps.sh"
abakus_install_missing
dir="$abakus_root/build-package"
cmake -S "$abakus_root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DABAKUS_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target abakus compressed_documents
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/abakus_*.deb
