#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (see `scripts/run.sh --help`).
# A leaderboard server on 127.0.0.1:8765 runs beside it, with the codes the game's
# assets/Leaderboard.json holds, unless ORVELLA_LEADERBOARD=0 or that port is taken.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target orvella orvella-leaderboard

if [[ "${ORVELLA_LEADERBOARD:-1}" != "0" ]]; then
  code() { sed -n "s/.*\"$1\": *\"\([A-Za-z0-9]*\)\".*/\1/p" assets/Leaderboard.json; }
  build/server/orvella-leaderboard --port 8765 --store sqlite:build/leaderboard.sqlite \
    --private-code "$(code privateCode)" --public-code "$(code publicCode)" >/dev/null &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
fi
build/src/orvella "$@"
