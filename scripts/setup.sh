#!/usr/bin/env bash
# Installs the Debian packages Orvella needs to build, test and run; only those missing.
# Safe to run again: with everything present it changes nothing. Works unattended
# (CI=true, no terminal). Set ORVELLA_SKIP_SETUP=1 to skip it.
set -euo pipefail

# Every package the project needs, in one place. Add new ones here.
PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # the kill, soak and fuzz drivers of the CI steps
  python3
  # libraries
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libsdl2-dev libsdl2-mixer-dev libcurl4-openssl-dev libcpp-httplib-dev
  # desktop notifications over D-Bus
  libnotify-dev
  # a private session bus for the notification tests
  dbus-daemon dbus-session-bus-common
  # the leaderboard server: Redis client, SHA-256 for the write code, Redis for its tests
  libhiredis-dev libssl-dev redis-server
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the pinned formatter the format check uses
  clang-format-14
  # a display for window tests without a screen, OpenGL headers and software rendering
  xvfb xauth libgl-dev libopengl-dev libgl1-mesa-dri
  # fonts
  fonts-comfortaa fonts-fork-awesome
  # the web build's browser tests: headless Chromium (software WebGL 2)
  chromium
  ca-certificates
)

if [[ "${ORVELLA_SKIP_SETUP:-0}" == "1" ]]; then
  exit 0
fi

missing=()
for package in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ "$(id -u)" -ne 0 ]]; then
  echo "setup: these Debian packages are missing; install them as root with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update </dev/null
apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
