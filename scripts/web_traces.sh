#!/usr/bin/env bash
# Plays the same fixed-seed runs with the native headless game and with the WebAssembly
# one under node, and compares their traces line for line (diff): level 1 and the
# level-11 boss stage, or the levels given.
#   scripts/web_traces.sh [LEVEL...]
# ORVELLA_BIN (default build-ci/src/orvella, else build/src/orvella) and ORVELLA_WEB_JS
# (default build-web/src/orvella.js) name the two games.
set -euo pipefail
levels=("$@")
[[ ${#levels[@]} -gt 0 ]] || levels=(1 11)
native=${ORVELLA_BIN:-}
if [[ -z $native ]]; then
  native=build-ci/src/orvella
  [[ -x $native ]] || native=build/src/orvella
fi
web=${ORVELLA_WEB_JS:-build-web/src/orvella.js}
for file in "$native" "$web"; do
  [[ -f $file ]] || { echo "web traces: $file is missing (build it first)" >&2; exit 1; }
done
assets=$(pwd)/assets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for level in "${levels[@]}"; do
  script="$work/script_$level.jsonl"
  {
    echo "{\"t\":0,\"setting\":\"ORVELLA_TUTORIAL\",\"int\":1}"
    echo "{\"t\":0,\"setting\":\"ORVELLA_SAVED_LEVEL\",\"int\":$level}"
    echo "{\"t\":0,\"setting\":\"ORVELLA_PASSED_BOSS_STATE\",\"int\":0}"
    for ((i = 1; i < 720; ++i)); do echo "{\"t\":$((i / 4)).$(((i % 4) * 25)),\"snapshot\":\"s$i\"}"; done
  } >"$script"
  for kind in native web; do
    mkdir -p "$work/data_${kind}_$level"
    args=(--headless --scene Ingame --autoplay --seed 7 --assets "$assets"
          --data-dir "$work/data_${kind}_$level" --script "$script"
          --trace "$work/${kind}_$level.jsonl" --quit-after 180)
    if [[ $kind == native ]]; then
      "$native" "${args[@]}" >"$work/${kind}_$level.log" 2>&1 || true
    else
      # Tail calls are on by default from node 20; Debian's node 18 needs the flag.
      node --experimental-wasm-return-call "$web" "${args[@]}" >"$work/${kind}_$level.log" 2>&1 || true
    fi
    if [[ ! -s "$work/${kind}_$level.jsonl" ]]; then
      echo "level $level: the $kind game wrote no trace:" >&2
      tail -n 20 "$work/${kind}_$level.log" >&2
      status=1
      continue 2
    fi
  done
  lines=$(wc -l <"$work/native_$level.jsonl")
  if diff "$work/native_$level.jsonl" "$work/web_$level.jsonl" >"$work/diff_$level.txt"; then
    echo "level $level: the WebAssembly trace is identical to the native one ($lines lines)"
  else
    echo "level $level: the WebAssembly trace DIFFERS from the native one ($lines lines native):"
    head -c 4000 "$work/diff_$level.txt"
    echo
    status=1
  fi
done
exit $status
