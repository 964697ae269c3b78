#!/usr/bin/env bash
# How exactly Blitzrechnen keeps its Takt on the screen: the real program
# under Xvfb flashes a chain of 15 numbers at 0,3 s, and an X client of
# our own (bench/damage_times.cpp) timestamps every frame drawn, from
# outside the program, through X's Damage extension. The program logs its
# schedule (ABAKUS_CHAIN_LOG): each event's planned time from the chain's
# one start, on the same monotonic clock. Prints each event's frame
# lateness, the worst, and the drift of the chain's end, for "Perlen" and
# "Ziffern", at 1x on 1280 x 1024 and in Tafelbild on 1920 x 1080.
# Targets: every frame within 16.7 ms of its time, the end within 20 ms.
#   bench/chain_timing.sh [chains per case, default 3]
set -euo pipefail
source "$(dirname "$0")/../tools/deps.sh"
source "$(dirname "$0")/../tools/xvfb.sh"
abakus_install_missing "${abakus_packages[@]}" xdotool python3
chains="${1:-3}"
build="$abakus_root/build"
abakus_build "$build" -DABAKUS_BENCHMARKS=ON >/dev/null
work="$(mktemp -d)"

cleanup() {
    [ -n "${watcher:-}" ] && kill "$watcher" 2>/dev/null || true
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The teacher's choices as the program keeps them: Blitzrechnen, 15
# numbers of 3 digits at 0,3 s, shown as asked.
keep_settings() {
    mkdir -p "$work/config/abakus"
    printf '[General]\n%%U00DCbung=Blitzrechnen\n\n[Blitzrechnen]\nStellen=3\nZahlen=15\nTakt="0,3 s"\nAnzeige=%s\n' \
        "$1" >"$work/config/abakus/abakus.conf"
}

# run_case <label> <screen> <Perlen|Ziffern> [F11]
run_case() {
    local label="$1" screen="$2" display="$3" wall="${4:-}"
    keep_settings "$display"
    abakus_start_xvfb "$work" "$screen"
    export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    : >"$work/schedule"
    ABAKUS_CHAIN_LOG="$work/schedule" "$build/abakus" 2>/dev/null &
    program=$!
    local window
    window="$(xdotool search --sync --onlyvisible --name '^Abakus, ' | head -1)"
    sleep 1
    "$build/bench/damage_times" >"$work/frames" 2>/dev/null &
    watcher=$!
    # No window manager: the keyboard is given to a window by xdotool.
    xdotool windowfocus --sync "$window"
    if [ -n "$wall" ]; then
        xdotool key F11
        sleep 1
    fi
    xdotool key alt+udiaeresis
    local practice
    practice="$(xdotool search --sync --onlyvisible --name 'Üben$' | head -1)"
    sleep 1
    xdotool windowfocus --sync "$practice"
    for _ in $(seq "$chains"); do
        xdotool key Return # "Nächste Aufgabe", which has the keyboard
        sleep 7.5          # the chain: 16 × 0,36 s and "Achtung …"
        xdotool type 1
        xdotool key Return # the answer checked; the keyboard on "Nächste Aufgabe"
        sleep 0.5
    done
    kill "$watcher"
    wait "$watcher" 2>/dev/null || true
    watcher=
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    python3 - "$label" "$work/schedule" "$work/frames" <<'PYTHON'
import sys
label, schedule, frames = sys.argv[1:4]
events = [line.split() for line in open(schedule)]
times = sorted(int(line.split()[0]) for line in open(frames))
late, ends, chains = [], [], 0
for kind, index, due, shown in events:
    due, shown = int(due), int(shown)
    frame = next((t for t in times if t >= shown), None)
    if frame is None:
        print("%s: no frame after %s %s" % (label, kind, index))
        sys.exit(1)
    late.append((frame - due) / 1e6)
    if late[-1] > 16.7:
        print("%s: %s %s drawn %.1f ms after its time, handed on to be drawn %.1f ms after it"
              % (label, kind, index, late[-1], (shown - due) / 1e6))
    if kind == "attention":
        chains += 1
    if kind == "question":
        ends.append((frame - due) / 1e6)
late.sort()
print("%s: %d chains, %d events; frame after its time: median %.1f ms, worst %.1f ms "
      "(target 16.7); the chain's end: worst %.1f ms (target 20)"
      % (label, chains, len(late), late[len(late) // 2], late[-1], max(ends)))
PYTHON
}

run_case "Perlen at 1x, 1280 x 1024" 1280x1024 Perlen
run_case "Ziffern at 1x, 1280 x 1024" 1280x1024 Ziffern
run_case "Perlen in Tafelbild, 1920 x 1080" 1920x1080 Perlen F11
run_case "Ziffern in Tafelbild, 1920 x 1080" 1920x1080 Ziffern F11
