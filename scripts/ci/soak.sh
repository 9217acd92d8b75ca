#!/usr/bin/env bash
# Soak run: the headless game with the bot plays consecutive levels (boss stages included)
# and reports levels won and lost and peak memory. Usage: soak.sh BUILD_DIR [LEVELS] [SEED]
set -euo pipefail
build="${1:?usage: soak.sh BUILD_DIR [LEVELS] [SEED]}"
exec python3 "$(dirname "$0")/soak_test.py" "$build" --levels "${2:-32}" --seed "${3:-7}"
