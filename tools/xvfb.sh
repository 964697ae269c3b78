# Starts Xvfb on a display number of its own choosing, for the scripts that
# run the real program; sourced by them.
#   abakus_start_xvfb <work folder> [screen size, default 1280x1024]
# Sets DISPLAY, and xvfb to the server's process id for stopping it.
abakus_start_xvfb() {
    local work="$1" size="${2:-1280x1024}"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$work/display")"
}
