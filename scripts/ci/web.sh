#!/usr/bin/env bash
# The WebAssembly check, when the web toolchain is present (emcc found; scripts/setup.sh
# installs it): builds the headless game of the `web` preset and plays level 1 and the
# level-11 boss stage with it under node and with the CI build's native game, whose traces
# must be identical line for line (scripts/web_traces.sh). Runs after the build step.
set -euo pipefail
if ! command -v emcc >/dev/null 2>&1; then
  echo "web: emcc not found, no WebAssembly check (scripts/setup.sh installs emscripten)"
  exit 0
fi
export NODE_PATH=/usr/share/nodejs
scripts/web_deps.sh build-web-deps
cmake --preset web
cmake --build --preset web --target orvella
ORVELLA_BIN=build-ci/src/orvella scripts/web_traces.sh 1 11
