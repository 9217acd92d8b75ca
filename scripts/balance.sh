#!/usr/bin/env bash
# The balance report: the autoplay bot over levels 1-50, ten seeds each, in parallel
# headless runs; writes docs/balance.md (a table per level) and docs/balance.png (the
# plot, with python3-matplotlib). A tool for tuning the content, not a CI step.
#   scripts/balance.sh [--levels 1-50] [--seeds 10] [--jobs 6] [--bin build/src/orvella]
set -euo pipefail
cd "$(dirname "$0")/.."
# The Debian python3 has python3-matplotlib; another python3 first on PATH may not.
python=python3
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import matplotlib' 2>/dev/null; then python=$candidate; break; fi
done
exec nice "$python" scripts/balance_report.py "$@"
