#!/usr/bin/env bash
# The CI build: the preset `ci` (every target, strict warnings, -Werror) into build-ci/.
set -euo pipefail
cmake --preset ci
cmake --build --preset ci
