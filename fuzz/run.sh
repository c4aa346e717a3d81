#!/usr/bin/env bash
# Builds the fuzz targets, writes their seed corpora and runs each target for a bounded time.
#
#   fuzz/run.sh [SECONDS]    seconds per target, 60 by default; ./test runs it with 3
#
# The corpus each target grows is kept in build/fuzz/corpus; an input that crashes a target
# or makes it hang (over 10 seconds) is saved in build/fuzz/artifacts and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
fuzz/build.sh
out=build/fuzz
rm -rf "$out/seeds"
"$out/make_seeds" "$out/seeds"
mkdir -p "$out/artifacts"
failed=()
for target in task_file profile_file next_run_text due_scan; do
    # The file readers meet files of megabytes; the others small texts and lists.
    case "$target" in
    task_file | profile_file) max_len=2097152 ;;
    *) max_len=16384 ;;
    esac
    mkdir -p "$out/corpus/$target"
    echo "== fuzz_$target for ${seconds}s"
    if ! "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
        "$out/corpus/$target" "$out/seeds/$target" >"$out/$target.log" 2>&1; then
        tail -n 40 "$out/$target.log"
        failed+=("$target")
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$target.log" |
            tr '\n' ' '
        echo
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found a problem in: ${failed[*]} (inputs in $out/artifacts)" >&2
    exit 1
fi
echo "Fuzzing found nothing."
