#!/usr/bin/env bash
# Every C++ file formatted with the pinned clang-format.
set -euo pipefail
exec scripts/check_format.sh
