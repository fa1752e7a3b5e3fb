#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over our own sources, using the compile
# commands of a configured build. Fails on any finding.
#   scripts/check-tidy.sh [build dir, default build/test] [files...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build/test}
shift || true

if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'devserver/*.cpp')
fi

runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [[ -n $runner ]]; then
  # run-clang-tidy takes regular expressions; anchor each file.
  regexes=()
  for f in "${files[@]}"; do regexes+=("$root/$f\$"); done
  "$runner" -quiet -p "$build" -j "$(nproc)" "${regexes[@]}" >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'error:|warning:' -A3 "$build/clang-tidy.log" | grep -v 'warnings generated' >&2 || cat "$build/clang-tidy.log" >&2
    echo "clang-tidy: findings above (full log: $build/clang-tidy.log)" >&2
    exit 1
  }
else
  printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet
fi
echo "clang-tidy: ${#files[@]} files clean."
