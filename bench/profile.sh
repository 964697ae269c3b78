#!/usr/bin/env bash
# Where the instructions of a bead press and of a start go, counted by
# valgrind's callgrind (instruction counts do not depend on the machine's
# load, unlike times):
#   - press: the program runs under Xvfb with counting off until its window
#     is idle; then 100 presses alternate on the units rod (xdotool), and the
#     counts of those presses alone are dumped;
#   - start: the whole run of a start that ends at the first frame.
# Prints the instructions per press and per start, and the functions that
# take most of them (inclusive and self). With --scale, at that device pixel
# ratio; with --bare, the same for the bare window that bench/startup.sh
# measures beside it (the toolkit's floor). With --keep, the callgrind files
# are copied into that folder. Installs missing Debian packages first.
#   bench/profile.sh [--scale ratio] [--bare] [--keep folder] [press|start|both, default both]
set -euo pipefail
source "$(dirname "$0")/../tools/deps.sh"
source "$(dirname "$0")/../tools/xvfb.sh"
source "$(dirname "$0")/cpu.sh"
abakus_install_missing "${abakus_packages[@]}" valgrind xdotool
scale=1
subject=abakus
title='Abakus, Soroban und Stschoty'
keep=
while [ $# -gt 0 ]; do
    case "$1" in
    --scale)
        scale="$2"
        export QT_SCALE_FACTOR="$scale"
        shift 2
        ;;
    --bare)
        subject=bare_window
        title='Bare window'
        shift
        ;;
    --keep)
        keep="$2"
        shift 2
        ;;
    *) break ;;
    esac
done
what="${1:-both}"
build="$abakus_root/build"
if [ "$subject" = abakus ]; then
    abakus_build_program "$build" >/dev/null
    abakus="$build/abakus"
else
    abakus_build "$build" -DABAKUS_BENCHMARKS=ON >/dev/null
    abakus="$build/bench/bare_window"
fi
work="$(mktemp -d)"
presses=100
top=15

cleanup() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$keep" ] && mkdir -p "$keep" && cp "$work"/*.out* "$keep"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

abakus_start_xvfb "$work" "$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1280 * s, 1024 * s }')"
export QT_QPA_PLATFORM=xcb

# The counts of the dump, as "total" and then the top functions by
# inclusive and by self counts, with their share of the total.
report() {
    local dump="$1" per="$2" unit="$3"
    local total
    total="$(callgrind_annotate "$dump" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')"
    awk -v t="$total" -v n="$per" -v u="$unit" \
        'BEGIN { printf "  %.2f M instructions per %s\n", t / n / 1e6, u }'
    echo "  the program's own functions by inclusive count:"
    callgrind_annotate --inclusive=yes --threshold=100 "$dump" 2>/dev/null |
        awk -v t="$total" -v top="$top" -v own="$abakus" '
            # Slot calls and the wrappers around the handlers repeat
            # the figure of the handler.
            /below main|QFunctorSlotObject|PaintBox::|TForm24::PB4/ { next }
            index($0, "[" own "]") && !/\047[0-9]/ && n < top {
                count = $1; gsub(",", "", count)
                name = $0; sub(/^ *[0-9,]+ +(\([^)]*\) +)?\?\?\?:/, "", name)
                sub(/ \[[^]]*\]$/, "", name)
                printf "    %5.1f %%  %s\n", 100 * count / t, substr(name, 1, 110)
                ++n
            }'
    echo "  top $top functions by self count (Qt's own inner functions have no names here):"
    callgrind_annotate --inclusive=no --threshold=100 "$dump" 2>/dev/null |
        awk -v t="$total" -v top="$top" '
            /^ *[0-9,]+ .*:/ && !/PROGRAM TOTALS/ && n < top {
                count = $1; gsub(",", "", count)
                name = $0; sub(/^ *[0-9,]+ +(\([^)]*\) +)?/, "", name)
                if (name !~ /^\?\?\?:0x/) sub(/ \[[^]]*\]$/, "", name)
                sub(/^\?\?\?:/, "", name)
                if (name ~ /^0x/) {
                    library = name; sub(/^.*\//, "", library); sub(/\.so.*$/, "", library)
                    sub(/ .*$/, "", name); sub(/^0x0*/, "0x", name)
                    name = library " " name
                }
                printf "    %5.1f %%  %s\n", 100 * count / t, substr(name, 1, 110)
                ++n
            }'
}

profile_press() {
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/press.out" \
        "$abakus" 2>"$work/valgrind.log" &
    program=$!
    local window
    window="$(xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)"
    abakus_wait_idle "$program" 1 20000000
    local low high clicks=()
    read -r -a low <<<"$(awk -v s="$scale" 'BEGIN { printf "%d %d", 862 * s, 600 * s }')"
    read -r -a high <<<"$(awk -v s="$scale" 'BEGIN { printf "%d %d", 862 * s, 300 * s }')"
    for _ in $(seq $((presses / 2))); do
        clicks+=(mousemove --window "$window" "${low[@]}" click 1)
        clicks+=(mousemove --window "$window" "${high[@]}" click 1)
    done
    callgrind_control -i on "$program" >/dev/null
    xdotool "${clicks[@]}"
    abakus_wait_idle "$program" 1 20000000
    callgrind_control -d "$program" >/dev/null
    callgrind_control -i off "$program" >/dev/null
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
    echo "A bead press on $subject at device pixel ratio $scale, $presses presses:"
    report "$(ls "$work"/press.out.* | head -n1)" "$presses" press
}

profile_start() {
    ABAKUS_QUIT_AFTER_FIRST_FRAME=1 valgrind --tool=callgrind \
        --callgrind-out-file="$work/start.out" "$abakus" 2>"$work/valgrind.log"
    echo "A start of $subject to the first frame at device pixel ratio $scale:"
    report "$work/start.out" 1 start
}

case "$what" in
press) profile_press ;;
start) profile_start ;;
*)
    profile_press
    profile_start
    ;;
esac
