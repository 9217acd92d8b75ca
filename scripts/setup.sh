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
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev zlib1g-dev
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
  # the WebAssembly build: Debian's emscripten (its optimizer runs on node, with the
  # modules it needs from /usr/share/nodejs), and what makes SQLite's single-file source
  # from Debian's source package (scripts/web_deps.sh): dpkg-source and tclsh
  emscripten dpkg-dev tcl
)

# apt-get source (scripts/web_deps.sh) needs the source lines beside the binary ones.
DEB_SRC=/etc/apt/sources.list.d/orvella-deb-src.sources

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

have_deb_src() {
  grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/
}

if [[ ${#missing[@]} -eq 0 ]] && have_deb_src; then
  exit 0
fi

if [[ "$(id -u)" -ne 0 ]]; then
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "setup: these Debian packages are missing; install them as root with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  fi
  have_deb_src || echo "setup: apt has no deb-src lines; run this script as root to add them" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! have_deb_src; then
  # A source line for each binary one, from the same archives and suites.
  echo "setup: adding Debian's source lines beside the binary ones ($DEB_SRC, ${DEB_SRC%.sources}.list)"
  stanzas=""
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file && $file != "$DEB_SRC" ]] && stanzas+="$(sed 's/^Types:.*$/Types: deb-src/' "$file")"$'\n\n'
  done
  printf '%s' "$stanzas" >"$DEB_SRC"
  [[ -s $DEB_SRC ]] || rm -f "$DEB_SRC"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"${DEB_SRC%.sources}.list"
    [[ -s ${DEB_SRC%.sources}.list ]] || rm -f "${DEB_SRC%.sources}.list"
  fi
fi
apt-get update </dev/null
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "setup: installing ${missing[*]}"
  apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi
