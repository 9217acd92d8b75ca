#!/usr/bin/env bash
# Kill test: SIGKILLs the wallet harness and the headless game at random moments, 200
# times, restarting each on the same data folder, and checks the settings file each time;
# then checks that a damaged settings file is moved aside. Usage: kill.sh BUILD_DIR [KILLS]
set -euo pipefail
# As a CI step it is called with ctest's arguments (or none): then it takes the build-ci build.
if [[ $# -eq 0 || "$1" == -* ]]; then set -- build-ci; fi
build="$1"
kills="${2:-200}"
exec python3 "$(dirname "$0")/kill_test.py" "$build" --kills "$kills"
