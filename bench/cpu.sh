# The CPU time of a process, for the benchmark scripts; sourced by them.

# Nanoseconds on the CPU of every thread of the process, from the
# scheduler's own counts (/proc/<pid>/stat's ticks are 10 ms steps).
abakus_cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

# abakus_wait_idle <pid> <seconds> <nanoseconds>: waits until the process
# has used less CPU than that in that many seconds, that is until it has
# handled every event sent to it.
abakus_wait_idle() {
    local before after
    after="$(abakus_cpu_ns "$1")"
    while :; do
        sleep "$2"
        before="$after"
        after="$(abakus_cpu_ns "$1")"
        [ $((after - before)) -lt "$3" ] && return
    done
}
