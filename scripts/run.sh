#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (see `scripts/run.sh --help`).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target orvella
exec build/src/orvella "$@"
