#!/usr/bin/env bash
# Builds the web version of the game and serves it, for a browser on this machine or a
# phone on the same network:
#   scripts/web.sh                 # http://127.0.0.1:8080/
#   scripts/web.sh --lan           # on this machine's network address, for a phone
#   scripts/web.sh --port 9000     # another port
#   scripts/web.sh --build-only    # build, do not serve
# Installs what is missing first (scripts/setup.sh). The build is the `web` preset
# (build-web/); the site it serves is build-web/site.
set -euo pipefail
cd "$(dirname "$0")/.."

bind=127.0.0.1
port=8080
serve=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --lan)
      # The address this machine reaches other hosts from (no packet leaves for it).
      bind=$(ip -4 route get 1.1.1.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n 1)
      if [[ -z "$bind" ]]; then
        echo "web: this machine has no network address for a phone to reach" >&2
        exit 1
      fi
      ;;
    --bind) bind="$2"; shift ;;
    --port) port="$2"; shift ;;
    --build-only) serve=0 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "web: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh
if [[ -x scripts/web_deps.sh ]]; then
  scripts/web_deps.sh
fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
nice cmake --build --preset web -j"${ORVELLA_JOBS:-6}" --target orvella_site

if [[ "$serve" == 1 ]]; then
  if [[ "$bind" != 127.* && "$bind" != ::1 ]]; then
    echo "web: serving on $bind: any device on this network can load the game." >&2
    echo "web: browsers keep a page offline (service worker) only from https or this machine." >&2
  fi
  # The leaderboard server beside it, as scripts/run.sh starts it (ORVELLA_LEADERBOARD=0
  # leaves it out); the page reaches it through the web server's /lb/.
  relay=()
  if [[ "${ORVELLA_LEADERBOARD:-1}" != "0" ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target orvella-leaderboard
    code() { sed -n "s/.*\"$1\": *\"\([A-Za-z0-9]*\)\".*/\1/p" assets/Leaderboard.json; }
    build/server/orvella-leaderboard --port 8765 --store sqlite:build/leaderboard.sqlite \
      --private-code "$(code privateCode)" --public-code "$(code publicCode)" >/dev/null &
    server=$!
    trap 'kill "$server" 2>/dev/null || true' EXIT
    relay=(--leaderboard http://127.0.0.1:8765)
  fi
  python3 scripts/web_serve.py build-web/site --bind "$bind" --port "$port" "${relay[@]}"
fi
