#!/usr/bin/env bash
# Seeded fuzz run over the script reader, the command line and the content files; meant
# for the sanitizer build. Usage: fuzz.sh BUILD_DIR [RUNS] [SEED]
set -euo pipefail
build="${1:?usage: fuzz.sh BUILD_DIR [RUNS] [SEED]}"
exec python3 "$(dirname "$0")/fuzz_test.py" "$build" --runs "${2:-300}" --seed "${3:-1}" \
  --jobs "${FUZZ_JOBS:-2}"
