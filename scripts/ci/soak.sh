#!/usr/bin/env bash
# Soak run: the headless game with the bot plays consecutive levels (boss stages included)
# and reports levels won and lost and peak memory. Usage: soak.sh BUILD_DIR [LEVELS] [SEED]
set -euo pipefail
# As a CI step it is called with ctest's arguments (or none): then it takes the build-ci build.
if [[ $# -eq 0 || "$1" == -* ]]; then set -- build-ci; fi
build="$1"
exec python3 "$(dirname "$0")/soak_test.py" "$build" --levels "${2:-32}" --seed "${3:-7}"
