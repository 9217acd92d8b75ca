#!/usr/bin/env bash
# Seeded fuzz run over the script reader, the command line and the content files; meant
# for the sanitizer build. Usage: fuzz.sh BUILD_DIR [RUNS] [SEED]
set -euo pipefail
# As a CI step it is called with ctest's arguments (or none): then it takes the build-asan build.
if [[ $# -eq 0 || "$1" == -* ]]; then set -- build-asan; fi
build="$1"
exec python3 "$(dirname "$0")/fuzz_test.py" "$build" --runs "${2:-300}" --seed "${3:-1}" \
  --jobs "${FUZZ_JOBS:-2}"
