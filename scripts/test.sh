#!/usr/bin/env bash
# Builds everything and runs every check: the command CI runs, on a fresh Debian machine
# too (it installs what is missing first). The steps are the scripts named in
# scripts/ci/steps, run in that order; every step runs even when an earlier one failed,
# and the run fails when any did.
#
#   scripts/test.sh                        every step
#   ORVELLA_CI_STEPS="build tests" scripts/test.sh   only these steps
#   scripts/test.sh -R Merge               arguments go to ctest in the test steps
#
# The last line sums up in ctest's words: the tests of every ctest run, plus one for each
# step that runs no ctest.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! scripts/setup.sh; then
  echo "test.sh: setup failed"
  echo "0% tests passed, 1 tests failed out of 1"
  exit 1
fi

steps=()
if [[ -n "${ORVELLA_CI_STEPS:-}" ]]; then
  read -r -a steps <<<"$ORVELLA_CI_STEPS"
else
  while read -r line; do
    line="${line%%#*}"
    line="${line//[[:space:]]/}"
    [[ -n "$line" ]] && steps+=("$line")
  done <scripts/ci/steps
fi

# A script in scripts/ci that no line names does not run: say so, so it gets wired in.
for script in scripts/ci/*.sh; do
  name="$(basename "$script" .sh)"
  if ! grep -qx "$name" <(sed 's/#.*//; s/[[:space:]]//g' scripts/ci/steps); then
    echo "test.sh: note: scripts/ci/$name.sh is not listed in scripts/ci/steps and does not run"
  fi
done

log_dir="$(mktemp -d)"
trap 'rm -rf "$log_dir"' EXIT
passed=0
failed=0
summary=()
start_all=$SECONDS
for step in "${steps[@]}"; do
  script="scripts/ci/$step.sh"
  log="$log_dir/$step.log"
  echo "=== step $step ==="
  start=$SECONDS
  if [[ ! -x "$script" ]]; then
    echo "test.sh: no executable $script" | tee "$log"
    status=127
  else
    "$script" "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
  fi
  took=$((SECONDS - start))
  # ctest's own summary lines of the step: "N% tests passed, F tests failed out of T".
  tests_total=0
  tests_failed=0
  while read -r f t; do
    tests_failed=$((tests_failed + f))
    tests_total=$((tests_total + t))
  done < <(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*$/\1 \2/p' "$log")
  if [[ $tests_total -gt 0 ]]; then
    if [[ $status -ne 0 && $tests_failed -eq 0 ]]; then
      tests_failed=1  # ran its tests but failed anyway (a sanitizer report, a lost test)
      tests_total=$((tests_total + 1))
    fi
    passed=$((passed + tests_total - tests_failed))
    failed=$((failed + tests_failed))
  elif [[ $status -eq 0 ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  if [[ $status -eq 0 ]]; then
    summary+=("$(printf '  %-10s passed  %4ds' "$step" "$took")")
  else
    summary+=("$(printf '  %-10s FAILED  %4ds (status %d)' "$step" "$took" "$status")")
  fi
done

echo "=== summary ($((SECONDS - start_all))s) ==="
printf '%s\n' "${summary[@]}"
# The tests that failed, by name, from ctest's own list in each step's log: the end of a
# long run is what is read first, so a failure is named there.
for step in "${steps[@]}"; do
  log="$log_dir/$step.log"
  [[ -f "$log" ]] || continue
  sed -n '/^The following tests FAILED:/,/^[^[:space:]]/{/^[[:space:]]/p}' "$log" |
    sed "s/^[[:space:]]*/  $step: /"
done
total=$((passed + failed))
percent=0
if [[ $total -gt 0 ]]; then
  percent=$((passed * 100 / total))
fi
echo "${percent}% tests passed, ${failed} tests failed out of ${total}"
[[ $failed -eq 0 ]]
