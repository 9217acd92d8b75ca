#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/: a memory fault, a leak or undefined behaviour fails its test (the test
# preset sets the options). Arguments go to ctest.
#
# The window tests run without the leak check: their processes load the system's X11,
# D-Bus and OpenGL driver libraries, which keep memory to the end and are unloaded before
# the check runs, so what they keep can be neither freed nor told apart by name. Memory
# errors and undefined behaviour still fail them, and the same game code runs with the
# leak check in the headless end-to-end tests. The screen-shape window runs are left to the
# tests step: they spend minutes of real time drawing large windows in software, and the
# same layouts run here headless at every shape.
set -euo pipefail
cmake --preset asan
cmake --build --preset asan
status=0
ctest --preset asan --parallel "$(nproc)" --label-exclude window "$@" || status=$?
ASAN_OPTIONS=detect_leaks=0 ctest --preset asan --parallel "$(nproc)" --label-regex window \
  --exclude-regex '^WindowShapes/' "$@" ||
  status=$?
exit $status
