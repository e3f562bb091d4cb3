#!/usr/bin/env bash
# Checks the data member naming rule (.clang-tidy: readability-identifier-naming) on the C++ files that
# changed, so a check costs seconds rather than a pass over the whole tree. Fails when a name breaks the rule.
#
#   scripts/tidy-changed.sh            files changed by the last commit (HEAD~1), plus uncommitted changes
#                                      (new files once git knows them: git add -N)
#   scripts/tidy-changed.sh main       files changed since the merge base with main, plus uncommitted changes
#   scripts/tidy-changed.sh --all      every C++ file of the project
#
# A checkout without the base commit (a shallow clone of one commit) checks every file instead. The compile
# commands come from build/dev (cmake --preset dev), which is configured first when missing. TIDY_JOBS sets
# how many files are checked at once (default: one per processor).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/dev
sources='^(app|bench|engine|game|tests)/.*\.(cpp|hpp)$'

all_files() { git ls-files | grep -E "$sources" || true; }

if [ "${1:-}" = "--all" ]; then
  mapfile -t files < <(all_files)
else
  ref=${1:-HEAD~1}
  if ! git rev-parse --verify --quiet "$ref^{commit}" >/dev/null; then
    echo "tidy-changed: no commit '$ref' here (shallow clone?); checking every file" >&2
    mapfile -t files < <(all_files)
  else
    base=$(git merge-base "$ref" HEAD)
    # Against the working tree: committed changes since the base and uncommitted ones; deleted files drop out.
    mapfile -t files < <(git diff --name-only --diff-filter=d "$base" | grep -E "$sources" || true)
  fi
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy-changed: no C++ files changed"
  exit 0
fi

[ -f "$build/compile_commands.json" ] || cmake --preset dev >/dev/null
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "tidy-changed: checking member names in ${#files[@]} file(s)"
# Each file is checked on its own (headers through the compile command of a similar source file); only
# diagnostics of the file itself count, so an unchanged header is not reported once per includer.
# The build's -Werror and GCC-only warning flags must not turn clang's own warnings into errors here.
printf '%s\n' "${files[@]}" |
  xargs -P "${TIDY_JOBS:-$(nproc)}" -I{} sh -c 'clang-tidy -p "$1" --quiet --checks="-*,readability-identifier-naming" \
    --header-filter="^$" --extra-arg=-Wno-error --extra-arg=-Wno-unknown-warning-option "$2" \
    >"$3/$(echo "$2" | tr / _).log" 2>&1 || true' _ "$build" {} "$logs"

if grep -h -A3 '\[readability-identifier-naming\]' "$logs"/*.log; then
  echo "tidy-changed: data members break the naming rule (private/protected camelCase_, public camelCase)" >&2
  exit 1
fi
echo "tidy-changed: member names follow the rule"
