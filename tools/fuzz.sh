#!/usr/bin/env bash
# Builds the libFuzzer targets of the model and the drawing with clang,
# replays their seeds, then fuzzes each one for a bounded time. Any finding
# fails the run and is kept in build-fuzz/findings/. Installs missing Debian
# packages first.
#   tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail
source "$(dirname "$0")/deps.sh"
abakus_install_missing cmake make qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core \
    "${abakus_fuzz_packages[@]}"
seconds="${1:-60}"
dir="$abakus_root/build-fuzz"
CC=clang CXX=clang++ abakus_build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DABAKUS_FUZZ=ON
ctest --test-dir "$dir" --output-on-failure

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$abakus_root/tests/fuzz/lsan.supp:print_suppressions=0"
mkdir -p "$dir/findings"
for target in number_text abacus_moves scene practice arithmetic_steps round_history; do
    corpus="$dir/corpus/$target" # grows here; the committed seeds stay as they are
    mkdir -p "$corpus"
    echo "Fuzzing $target for $seconds s"
    "$dir/tests/fuzz/fuzz_$target" "$corpus" "$abakus_root/tests/fuzz/seeds/$target" \
        -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$target-"
done
