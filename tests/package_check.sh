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
