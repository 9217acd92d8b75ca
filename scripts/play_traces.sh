#!/usr/bin/env bash
# Records or compares the bot's traces of three fixed-seed runs (level 1, the level-11 boss
# stage, level 25). A refactoring of play code must leave them byte for byte equal.
#   scripts/play_traces.sh record DIR   # writes DIR/level{1,11,25}.jsonl
#   scripts/play_traces.sh compare DIR  # runs again and compares with DIR
set -euo pipefail
mode=${1:?record or compare}
ref=${2:?reference folder}
bin=${ORVELLA_BIN:-build/src/orvella}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$ref"
status=0
for level in 1 11 25; do
  script="$work/script_$level.jsonl"
  {
    echo "{\"t\":0,\"setting\":\"ORVELLA_TUTORIAL\",\"int\":1}"
    echo "{\"t\":0,\"setting\":\"ORVELLA_SAVED_LEVEL\",\"int\":$level}"
    echo "{\"t\":0,\"setting\":\"ORVELLA_PASSED_BOSS_STATE\",\"int\":0}"
    for ((i = 1; i < 720; ++i)); do echo "{\"t\":$((i / 4)).$(((i % 4) * 25)),\"snapshot\":\"s$i\"}"; done
  } >"$script"
  mkdir -p "$work/data_$level"
  out="$work/level$level.jsonl"
  "$bin" --headless --scene Ingame --autoplay --seed 7 --data-dir "$work/data_$level" --script "$script" \
    --trace "$out" --quit-after 180 >/dev/null 2>&1
  if [[ $mode == record ]]; then
    cp "$out" "$ref/level$level.jsonl"
    echo "level $level: $(wc -l <"$out") lines recorded"
  elif cmp -s "$out" "$ref/level$level.jsonl"; then
    echo "level $level: identical ($(wc -l <"$out") lines)"
  else
    echo "level $level: DIFFERS"; status=1
  fi
done
exit $status
