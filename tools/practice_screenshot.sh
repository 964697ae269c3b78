#!/usr/bin/env bash
# Writes docs/practice.png, docs/rechnen.png and docs/tafelbild.png, the
# README's pictures of practising: a task of setting answered wrong, the
# abacus with its wrong rods marked beside the practice window; a sum of
# one's own, 7 + 5, at its Bündeln step; and Tafelbild on a projector of
# 1920 x 1080 with a sum of one's own begun. Runs the program under Xvfb and
# openbox and works it with keys as a user would (xdotool). Installs missing
# Debian packages first.
#   tools/practice_screenshot.sh
set -euo pipefail
source "$(dirname "$0")/deps.sh"
source "$(dirname "$0")/xvfb.sh"
abakus_install_missing "${abakus_packages[@]}" x11-apps imagemagick
abakus_build "$abakus_root/build" >/dev/null
work="$(mktemp -d)"
cleanup() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb ABAKUS_PRACTICE_SEED=20261215
# The teacher's choices the program keeps go to the work folder, not the
# user's, and each start begins without any.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# An X server of the size given with openbox on it, in place of any before.
desktop() {
    for process in "${program:-}" "${wm:-}" "${xvfb:-}"; do
        [ -n "$process" ] && kill "$process" 2>/dev/null && wait "$process" 2>/dev/null || true
    done
    program= wm= xvfb=
    rm -f "$work/wm-started" "$work/display"
    abakus_start_xvfb "$work" "$1"
    openbox --sm-disable --startup "touch $work/wm-started" 2>/dev/null &
    wm=$!
    until [ -e "$work/wm-started" ]; do sleep 0.1; done
}
desktop 1600x900
start() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    "$abakus_root/build/abakus" 2>/dev/null &
    program=$!
}
start
step() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.2
    done
}
# Brings a window to the front with the keyboard, as a click into it does.
take() {
    local window
    window="$(xdotool search --sync --onlyvisible --name "$1" | head -n1)"
    xdotool windowactivate --sync "$window" windowfocus --sync "$window"
    sleep 0.5
}
# Alt+Ü until the practice window shows: a key sent the moment a window
# has come to the front may not reach it yet.
practice() {
    for _ in 1 2 3 4 5; do
        step alt+udiaeresis
        sleep 0.5
        xdotool search --onlyvisible --name 'Üben$' >/dev/null && break
        take '^Abakus, Soroban und Stschoty$'
    done
    take 'Üben$'
}
take '^Abakus, Soroban und Stschoty$'
practice
# Into Ablesen's "Stellen" (Alt+S) and back to the exercises, which Tab
# enters at the last, "Rechnen"; Left to Einstellen, chosen with Space;
# forward past its "Stellen" and the box to "Nächste Aufgabe". Tab passes
# over what is disabled or hidden.
step alt+s shift+Tab Left space Tab Tab Tab space
# On the abacus: hundreds, tens and units, not quite the task's.
step alt+p
take '^Abakus, Soroban und Stschoty$'
step Left Left 3 Right 1 Right 6
practice
step space
/usr/bin/xwd -root -silent | /usr/bin/convert xwd:- -trim +repage "$abakus_root/docs/practice.png"
echo "$abakus_root/docs/practice.png"

# A fresh start: 7 + 5 typed into "Eigene Aufgabe" (Alt+U); on the units
# rod three more beads fill it to 10, and the Bündeln step opens.
kill "$program"
wait "$program" 2>/dev/null || true
start
take '^Abakus, Soroban und Stschoty$'
practice
step alt+u
xdotool type --delay 100 "7 + 5"
step Return alt+p
take '^Abakus, Soroban und Stschoty$'
step Up Up Up
practice
sleep 0.5
/usr/bin/xwd -root -silent | /usr/bin/convert xwd:- -trim +repage "$abakus_root/docs/rechnen.png"
echo "$abakus_root/docs/rechnen.png"

# Tafelbild (F11) on a projector, the practice window beside the abacus,
# a sum of one's own begun: 47 + 38, its first step marked on the units rod.
desktop 1920x1080
start
take '^Abakus, Soroban und Stschoty$'
step F11
sleep 1
practice
step alt+u
xdotool type --delay 100 "47 + 38"
step Return
sleep 2
# xwd reads the practice window here as black; ImageMagick's import reads it.
/usr/bin/import -window root "$abakus_root/docs/tafelbild.png"
echo "$abakus_root/docs/tafelbild.png"
