#!/usr/bin/env bash
# Builds and runs every benchmark: the busy and heavy frames against their kernel, the
# scaling rows, allocations per steady frame, whole-process level runs, the time to the
# first frame (headless and windowed) and the heavy frame's draw calls and triangles.
# The windowed rows need a display: without one they run under xvfb-run with Mesa's
# software GL. Extra arguments go to the benchmark binary, e.g.
#   scripts/bench.sh --benchmark_filter=BM_HeavyFrame --benchmark_repetitions=5
# Results are also written as JSON to build/bench/results.json.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target orvella orvella_bench
args=(--benchmark_out=build/bench/results.json --benchmark_out_format=json "$@")
if [[ -n "${DISPLAY:-}" ]]; then
  exec build/bench/orvella_bench "${args[@]}"
elif command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
    build/bench/orvella_bench "${args[@]}"
else
  echo "bench: no display and no xvfb-run; the windowed rows are skipped" >&2
  exec build/bench/orvella_bench "${args[@]}"
fi
