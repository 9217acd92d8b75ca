#!/usr/bin/env bash
# The leaderboard's tests with Redis required: the server's contract and kill tests on
# SQLite and on Redis, the client against the real server, and two headless games on one
# board. ctest runs the same tests, but skips the Redis ones when redis-server is missing;
# here that is an error.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

if ! command -v redis-server >/dev/null 2>&1; then
  echo "leaderboard: redis-server is missing; scripts/setup.sh installs it" >&2
  exit 1
fi
cmake --preset default >/dev/null
cmake --build --preset default --target orvella orvella-leaderboard orvella_tests \
  orvella_leaderboard_server_tests
build/server/orvella_leaderboard_server_tests
build/tests/orvella_tests \
  --gtest_filter='Leaderboard*:Stores/Leaderboard*:CurlHttpClient*:UsernameRule*:EscapeUrl*'
