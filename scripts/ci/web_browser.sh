#!/usr/bin/env bash
# The web build in headless Chromium: the page plays level 1 with the bot to its end screen
# at 540 x 960, and at 1080 x 2340 (pixel ratio 3) into play (to the end with --full: software
# WebGL draws that screen at a few frames a second), with screenshot checks, settings that
# survive a reload, touch drag-and-merge and an offline start (web_browser_test.py).
# Skipped (status 0, says so) without emcc or chromium. Screenshots and the frame times
# land in build-web/browser-test/. Usage: web_browser.sh [--only 540x960] [--full]
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ $# -gt 0 && "$1" != --only && "$1" != --full ]]; then set --; fi  # ctest's arguments, when a CI step
if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null; then
  echo "web_browser: skipped (needs emcc and chromium; scripts/setup.sh installs them)"
  exit 0
fi
if [[ -x scripts/web_deps.sh ]]; then
  scripts/web_deps.sh
fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
nice cmake --build --preset web -j"${ORVELLA_JOBS:-2}" --target orvella_site
exec python3 scripts/ci/web_browser_test.py build-web/site build-web/browser-test "$@"
