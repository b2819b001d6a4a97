#!/usr/bin/env bash
# Formats, or with --check only checks, the C++ lines that a change touches, in the style of
# .clang-format. Only changed lines count: code that a change leaves alone keeps its layout and
# never fails the check.
#
#   bash scripts/format.sh --check [BASE]   exit 1 and show the fix when a changed line is off
#   bash scripts/format.sh [BASE]           format the changed lines in the work tree
#
# The change is the work tree against BASE. Without BASE: the merge base with main (origin/main,
# else main); on main itself, as in a fresh clone that has only main, the commit before HEAD, so
# that the last commit (a merge: all that it brought in) is what is checked.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
base=${1:-}

if [ -z "$base" ]; then
  for ref in origin/main main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      base=$(git merge-base HEAD "$ref")
      break
    fi
  done
  # On main (or a branch that main already holds) the merge base is HEAD itself.
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)
  fi
  if [ -z "$base" ]; then
    echo "format.sh: no earlier commit to compare with; nothing to check"
    exit 0
  fi
fi

extensions=cpp,h
if [ "$check" -eq 0 ]; then
  git clang-format --force --extensions "$extensions" "$base"
  exit 0
fi

out=$(git clang-format --diff --extensions "$extensions" "$base")
if printf '%s\n' "$out" | grep -q '^diff '; then
  printf '%s\n' "$out"
  echo "format.sh: the changed lines above are not as .clang-format lays them out;" \
       "run bash scripts/format.sh to fix them" >&2
  exit 1
fi
echo "format.sh: the changed C++ lines since $(git rev-parse --short "$base") are formatted"
