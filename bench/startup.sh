#!/usr/bin/env bash
# Start-up and response of the real program under Xvfb, measured with public
# tools only, beside a bare Qt window of the same size with the same bottom
# bar (bench/bare_window.cpp) as the toolkit's floor:
#   - time from start to the first painted frame (hyperfine; both programs
#     end at their first frame), in rounds that take turns between the two
#     so that a change in the machine's load falls on both alike,
#   - peak resident memory (/usr/bin/time -v),
#   - CPU per bead press of the process and of the X server: presses sent
#     with xdotool, each one's time on the CPU read from the scheduler's
#     nanosecond counts in /proc before and after.
# Prints every figure and the ratio to its target. With --scale, both
# programs draw at that device pixel ratio (QT_SCALE_FACTOR) on a screen
# large enough for it; with --window-manager, both run under openbox, which
# frames their windows. Installs missing Debian packages first.
#   bench/startup.sh [--scale ratio] [--window-manager] [runs per program, default 50]
set -euo pipefail
source "$(dirname "$0")/../tools/deps.sh"
source "$(dirname "$0")/../tools/xvfb.sh"
source "$(dirname "$0")/cpu.sh"
abakus_install_missing "${abakus_packages[@]}" hyperfine time xdotool
scale=1
window_manager=
while [ $# -gt 0 ]; do
    case "$1" in
    --scale)
        scale="$2"
        shift 2
        export QT_SCALE_FACTOR="$scale"
        ;;
    --window-manager)
        window_manager=openbox
        shift
        ;;
    *) break ;;
    esac
done
runs="${1:-50}"
rounds_of_runs=5
build="$abakus_root/build"
abakus_build "$build" -DABAKUS_BENCHMARKS=ON >/dev/null
abakus="$build/abakus"
bare="$build/bench/bare_window"
work="$(mktemp -d)"
title="Abakus, Soroban und Stschoty"
presses=100
rounds=5

cleanup() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb on a display number of its own choosing, with a screen of 1280 x 1024
# at the scale.
start_xvfb() {
    local size
    size="$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1280 * s, 1024 * s }')"
    abakus_start_xvfb "$work" "$size"
    export QT_QPA_PLATFORM=xcb
    # Openbox announces itself before it has finished starting, and a window
    # mapped in between may never be shown: it runs a command once started.
    if [ -n "$window_manager" ]; then
        openbox --sm-disable --startup "touch $work/wm-started" 2>/dev/null &
        wm=$!
        until [ -e "$work/wm-started" ]; do sleep 0.1; done
    fi
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Each round's median start-up time in ms, program by program ("abakus 52.1",
# "bare 40.3"), from hyperfine's CSV, which gives seconds.
startup_times() {
    local per_round=$((runs / rounds_of_runs))
    for _ in $(seq "$rounds_of_runs"); do
        for name in abakus bare; do
            local program="$abakus"
            [ "$name" = bare ] && program="$bare"
            ABAKUS_QUIT_AFTER_FIRST_FRAME=1 hyperfine --shell=none --warmup 2 --runs "$per_round" \
                --export-csv "$work/round.csv" "$program" >/dev/null 2>>"$work/hyperfine.log"
            awk -F, -v name="$name" 'NR > 1 { printf "%s %.1f\n", name, $4 * 1000 }' "$work/round.csv"
        done
    done
}

# Median peak resident memory in KiB over five runs.
peak_memory() {
    for _ in 1 2 3 4 5; do
        ABAKUS_QUIT_AFTER_FIRST_FRAME=1 /usr/bin/time -v "$1" 2>&1 >/dev/null |
            awk -F': ' '/Maximum resident set size/ { print $2 }'
    done | median
}

# The device pixel of the window at a 1x point.
at_scale() {
    awk -v s="$scale" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, y * s }'
}

# CPU in ms per press of the program and of the X server: presses
# alternate between the lowest bead and the top of the lower deck of the
# units rod, so that every press moves beads; the bare window repaints the
# strip of the same width there. Prints "process server".
cpu_per_press() {
    local name="$1" window_title="$2"
    "$name" 2>>"$work/programs.log" &
    program=$!
    local window
    window="$(xdotool search --sync --onlyvisible --name "^$window_title\$" | head -n1)"
    local clicks=() low high
    read -r -a low <<<"$(at_scale 862 600)"
    read -r -a high <<<"$(at_scale 862 300)"
    for _ in $(seq $((presses / 2))); do
        clicks+=(mousemove --window "$window" "${low[@]}" click 1)
        clicks+=(mousemove --window "$window" "${high[@]}" click 1)
    done
    abakus_wait_idle "$program" 0.5 1000000
    local before server_before
    before="$(abakus_cpu_ns "$program")"
    server_before="$(abakus_cpu_ns "$xvfb")"
    xdotool "${clicks[@]}"
    abakus_wait_idle "$program" 0.5 1000000
    awk -v p="$(($(abakus_cpu_ns "$program") - before))" -v s="$(($(abakus_cpu_ns "$xvfb") - server_before))" \
        -v n="$presses" 'BEGIN { printf "%.3f %.3f\n", p / n / 1e6, s / n / 1e6 }'
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
}

# Each round's figures for both programs in turn: "abakus 1.10 0.60".
press_rounds() {
    for _ in $(seq "$rounds"); do
        echo "abakus $(cpu_per_press "$abakus" "$title")"
        echo "bare $(cpu_per_press "$bare" "Bare window")"
    done
}

start_xvfb
echo "At device pixel ratio $scale${window_manager:+, under $window_manager}."
echo "Start-up to the first frame under Xvfb, medians of $rounds_of_runs rounds' medians" \
    "($runs runs each, hyperfine):"
startup_times >"$work/times"
abakus_ms="$(awk '$1 == "abakus" { print $2 }' "$work/times" | median)"
bare_ms="$(awk '$1 == "bare" { print $2 }' "$work/times" | median)"
echo "  abakus ${abakus_ms} ms, bare window ${bare_ms} ms:" \
    "ratio $(awk -v a="$abakus_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", a / b }') (target at most 1.2)"

echo "Peak resident memory, median of 5 runs (/usr/bin/time -v):"
abakus_kib="$(peak_memory "$abakus")"
bare_kib="$(peak_memory "$bare")"
echo "  abakus ${abakus_kib} KiB, bare window ${bare_kib} KiB:" \
    "$(awk -v a="$abakus_kib" -v b="$bare_kib" 'BEGIN { printf "%.1f MiB more", (a - b) / 1024 }') (target at most 8 MiB more)"

echo "Per bead press, $presses presses (xdotool), medians of $rounds rounds taking turns" \
    "(CPU time from /proc/<pid>/task/*/schedstat):"
press_rounds >"$work/presses"
ratio_line() {
    local what="$1" abakus_ms="$2" bare_ms="$3" target="$4"
    echo "  $what: abakus $abakus_ms ms, bare window $bare_ms ms:" \
        "ratio $(awk -v a="$abakus_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }') (target at most $target)"
}
column_median() {
    awk -v name="$1" -v c="$2" '$1 == name { print $c }' "$work/presses" | median
}
abakus_process="$(column_median abakus 2)"
bare_process="$(column_median bare 2)"
abakus_both="$(awk '$1 == "abakus" { print $2 + $3 }' "$work/presses" | median)"
bare_both="$(awk '$1 == "bare" { print $2 + $3 }' "$work/presses" | median)"
ratio_line "process CPU" "$abakus_process" "$bare_process" 1.3
ratio_line "process and X server" "$abakus_both" "$bare_both" 1.15
