#!/usr/bin/env bash
# Makes the Debian package of the build in a scratch folder and checks it
# with lintian: no error may be found; warnings and notes are printed.
#   tests/package_check.sh <build folder>
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
package="$(ls "$out"/*.deb)"
dpkg-deb --field "$package" Package Version Section Priority Depends Recommends
lintian --fail-on error --pedantic "$package" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$package" >/dev/null 2>&1
# Reading aloud is recommended, not required: the program runs without it.
depends="$(dpkg-deb --field "$package" Depends)"
recommends="$(dpkg-deb --field "$package" Recommends)"
for speech in qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng; do
    if ! grep -qE "(^|, )$speech(,|$)" <<<"$recommends" || grep -qE "(^|, )$speech( |,|$)" <<<"$depends"; then
        echo "the package should recommend $speech, not require it" >&2
        exit 1
    fi
done
