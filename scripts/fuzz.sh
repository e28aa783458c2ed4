#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined sanitizers) and
# runs them side by side, each seeded with its own corpus, until each has
# made the required number of executions or its time is up. Fails on any
# finding (a crash, a sanitizer report, a leak, a broken invariant or a
# time-out) and when a target falls short of the executions.
# Usage: scripts/fuzz.sh [seconds] [executions]
#   seconds     the most time each target may take (default 270)
#   executions  the runs each target must reach (default 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-270}
required=${2:-100000}
case "$seconds$required" in
*[!0-9]*)
    sed -n '7,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac

# Each target with its seed corpus.
targets=(quadrel_fuzz quadrel_text_fuzz quadrel_logic_fuzz)
declare -A seeds=([quadrel_fuzz]=fuzz/corpus [quadrel_text_fuzz]=fuzz/text_corpus [quadrel_logic_fuzz]=fuzz/logic_corpus)

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

# New inputs go to a working corpus; the seeds stay as they are. Allocation
# stacks are kept short: recording them in full took a fifth of the time.
run() {
    local name=$1 work=build/fuzz/run/$1 status=0 start=$SECONDS
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=5 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/fuzz/fuzz/$name" \
        -runs="$required" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" \
        "$work/corpus" "${seeds[$name]}" >"$work/fuzz.log" 2>&1 || status=$?
    echo "$status $((SECONDS - start))" >"$work/result"
}

pids=()
for name in "${targets[@]}"; do
    run "$name" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid"
done

failed=0
for name in "${targets[@]}"; do
    work=build/fuzz/run/$name
    read -r status elapsed <"$work/result"
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -n 1)
    executions=${executions:-0}
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
        tail -n 60 "$work/fuzz.log" >&2
        echo "fuzz: $name FAILED after $executions executions; inputs in $work/artifacts" >&2
        failed=1
    elif [ "$executions" -lt "$required" ]; then
        echo "fuzz: $name made only $executions executions in $elapsed s; $required are required" >&2
        failed=1
    else
        echo "fuzz: $name: $executions executions in $elapsed s, no finding"
    fi
done
exit "$failed"
