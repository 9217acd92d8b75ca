#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/: a memory fault, a leak or undefined behaviour fails its test. The test
# preset sets the sanitizer options; arguments go to ctest.
set -euo pipefail
cmake --preset asan
cmake --build --preset asan
exec ctest --preset asan --parallel "$(nproc)" "$@"
