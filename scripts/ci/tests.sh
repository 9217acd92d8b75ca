#!/usr/bin/env bash
# Every test of the CI build (unit, end-to-end and window); arguments go to ctest.
set -euo pipefail
exec ctest --preset ci --parallel "$(nproc)" "$@"
