#!/usr/bin/env bash
# The leaderboard's tests with Redis required: the server's contract and kill tests on
# SQLite and on Redis, the client against the real server, and two headless games on one
# board. ctest runs the same tests, but skips the Redis ones when redis-server is missing;
# here that is an error. Runs on the CI build (after the step `build`; builds what is
# missing when run alone).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

if ! command -v redis-server >/dev/null 2>&1; then
  echo "leaderboard: redis-server is missing; scripts/setup.sh installs it" >&2
  exit 1
fi
cmake --preset ci >/dev/null
cmake --build --preset ci --target orvella orvella-leaderboard orvella_unit_tests \
  orvella_e2e_tests orvella_leaderboard_server_tests
filter='Leaderboard*:Stores/Leaderboard*:CurlHttpClient*:UsernameRule*:EscapeUrl*'
build-ci/server/orvella_leaderboard_server_tests
build-ci/tests/orvella_unit_tests --gtest_filter="$filter"
build-ci/tests/orvella_e2e_tests --gtest_filter="$filter"
