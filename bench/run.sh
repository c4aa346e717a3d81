#!/usr/bin/env bash
# Builds the release program with its measurements and runs them all: the Google Benchmark
# suites of the core and of the list, then the start-up, memory and idle-CPU comparison under
# Xvfb.
#
#   bench/run.sh           the full run (about 12 minutes: 60 idle seconds per start)
#   bench/run.sh --quick   a short run (10 idle seconds, 3 rounds) to try things out
set -euo pipefail
cd "$(dirname "$0")/.."
startup_args=()
benchmark_args=()
if [ "${1:-}" = "--quick" ]; then
    startup_args=(--idle 10 --rounds 3)
    benchmark_args=(--benchmark_min_time=0.1)
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--quick]" >&2
    exit 2
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
echo "== Google Benchmark"
build/release/bench/varoziz_bench "${benchmark_args[@]}"
QT_QPA_PLATFORM=offscreen build/release/bench/varoziz_ui_bench "${benchmark_args[@]}"
echo
echo "== The list: sorting, header clicks and the filter (offscreen)"
QT_QPA_PLATFORM=offscreen build/release/bench/varoziz_list_bench "${benchmark_args[@]}"
echo
echo "== Start-up, memory and idle CPU"
bench/startup.sh "${startup_args[@]}"
