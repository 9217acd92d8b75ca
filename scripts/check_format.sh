#!/usr/bin/env bash
# Checks that every C++ file in the tree is formatted as .clang-format says, with the
# pinned clang-format (Debian's clang-format 14: other versions format differently).
# Lists the files that differ and fails; `--fix` reformats them in place instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

CLANG_FORMAT="${CLANG_FORMAT:-clang-format-14}"
PINNED_MAJOR=14

if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
  echo "check_format: $CLANG_FORMAT is not installed (apt-get install clang-format-14)" >&2
  exit 2
fi
version="$("$CLANG_FORMAT" --version)"
if [[ ! "$version" =~ version\ ${PINNED_MAJOR}\. ]]; then
  echo "check_format: need clang-format ${PINNED_MAJOR}, found: $version" >&2
  exit 2
fi

fix=0
if [[ "${1:-}" == "--fix" ]]; then
  fix=1
fi

# The project's own C++ sources: the tracked ones in a git checkout, else every one
# outside the build folders.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- \
      '*.cpp' '*.cc' '*.c' '*.h' '*.hpp'
  else
    find . \( -path './build*' -o -path './.git' \) -prune -o -type f \
      \( -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \) \
      -print0
  fi
}

jobs="$(nproc)"
if [[ $fix -eq 1 ]]; then
  list_files | xargs -0 -r -n 16 -P "$jobs" "$CLANG_FORMAT" -i --style=file
  echo "check_format: formatted with $version"
  exit 0
fi

# Every file that would change, one per line, sorted. Each check prints its own file name
# in one short write, so parallel checks do not mix their lines.
bad="$(list_files | xargs -0 -r -n 16 -P "$jobs" bash -c '
  for f in "$@"; do
    "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"
  done' "$CLANG_FORMAT" | sort -u)"
count="$(list_files | tr -cd '\0' | wc -c)"
if [[ -n "$bad" ]]; then
  echo "check_format: $(wc -l <<<"$bad") of $count files are not formatted ($version):"
  sed 's/^/  /' <<<"$bad"
  echo "check_format: run scripts/check_format.sh --fix to format them"
  exit 1
fi
echo "check_format: all $count files are formatted ($version)"
