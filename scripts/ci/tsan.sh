#!/usr/bin/env bash
# The settings store's tests under ThreadSanitizer: the writer thread that commits behind
# the game's sets, the acknowledgements read from other threads, Save() and the closing
# flush. Builds only that test binary (the platform layer) into build-tsan/; any data race
# or lock-order report fails the step. Extra arguments go to the test binary.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
# As a CI step it may be called with ctest's arguments: those are not for this binary.
if [[ $# -gt 0 && "$1" == -* && "$1" != --gtest* ]]; then set --; fi
jobs="${TSAN_JOBS:-2}"
cmake --preset tsan >/dev/null
nice cmake --build --preset tsan -j"$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  build-tsan/tests/orvella_settings_store_tests "$@"
