#!/usr/bin/env bash
# Installs the build into a scratch root with the prefix a package has, and
# checks that every file sits where the freedesktop and Debian
# specifications put it, that no other file is installed, and that every
# icon has the size of its folder.
#   tests/installed_tree.sh <build folder> <application id>
set -euo pipefail
build="$1"
id="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

sizes=(16 22 24 32 48 64 128 256)
expected=(
    usr/bin/abakus
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/man/man1/abakus.1.gz
    usr/share/man/de/man1/abakus.1.gz
    usr/share/doc/abakus/copyright
    usr/share/doc/abakus/changelog.gz
)
for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

status=0
installed="$(cd "$root" && find . -type f | sed 's|^\./||' | sort)"
wanted="$(printf '%s\n' "${expected[@]}" | sort)"
if [ "$installed" != "$wanted" ]; then
    echo "installed files differ from those expected (< installed, > expected):"
    diff <(echo "$installed") <(echo "$wanted") || true
    status=1
fi

# A PNG's width and height stand big-endian at bytes 16 to 23.
for size in "${sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || continue
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
        echo "icon in ${size}x${size} is ${width}x${height}"
        status=1
    fi
done
[ -x "$root/usr/bin/abakus" ] || { echo "usr/bin/abakus is not executable"; status=1; }
exit "$status"
