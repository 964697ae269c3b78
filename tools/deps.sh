#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Abakus need,
# when they are missing. Sourced by the other scripts here.
set -euo pipefail

abakus_packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libbenchmark-dev
    fonts-dejavu-core
    qt6-base-private-dev libxcb1-dev
    qt6-wayland qt6-translations-l10n
    # Reading aloud: Qt's text to speech (whose CMake package needs
    # Qt's QML headers), its plugin for speech-dispatcher and a German voice.
    qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
    speech-dispatcher speech-dispatcher-espeak-ng
    xvfb x11-xserver-utils libx11-dev libxdamage-dev openbox weston
    dbus-daemon at-spi2-core python3-pyatspi xdotool
    desktop-file-utils appstream lintian dpkg-dev
)

# The fuzz build's compiler and runtime, installed by tools/fuzz.sh.
abakus_fuzz_packages=(clang libclang-rt-14-dev libfuzzer-14-dev)

# abakus_install_missing [package...]: the packages named, or the ones above.
abakus_install_missing() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${abakus_packages[@]}")
    local missing=()
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Abakus needs these Debian packages: ${missing[*]}" >&2
        echo "Install them with: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# abakus_build <build folder> [cmake options...]
abakus_build() {
    local dir="$1"
    shift
    cmake -S "$abakus_root" -B "$dir" "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

# Configures the build folder as abakus_build does and builds only the
# program, not the tests and benchmarks.
abakus_build_program() {
    local dir="$1"
    shift
    cmake -S "$abakus_root" -B "$dir" "$@"
    cmake --build "$dir" --parallel "$(nproc)" --target abakus
}

abakus_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
