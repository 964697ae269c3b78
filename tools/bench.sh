#!/usr/bin/env bash
# Builds Abakus and runs the redraw benchmark; prints the ratio to the image floor.
set -euo pipefail
source "$(dirname "$0")/deps.sh"
abakus_install_missing
abakus_build "$abakus_root/build"
"$abakus_root/build/bench/bench_scene" --benchmark_repetitions=20 \
    --benchmark_report_aggregates_only=true "$@"
"$abakus_root/build/bench/tick_intervals"
