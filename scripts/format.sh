#!/usr/bin/env bash
# Formats every C++ and QML file of the project in place (clang-format, qmlformat).
#   scripts/format.sh           format everything
#   scripts/format.sh --check   change nothing; list unformatted files and fail if any
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
[[ ${1:-} == --check ]] && check=1

qmlformat=$(command -v qmlformat6 || echo /usr/lib/qt6/bin/qmlformat)
mapfile -t cpp < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.h.in' | grep -v '\.h\.in$' || true)
mapfile -t qml < <(git ls-files --cached --others --exclude-standard -- '*.qml' || true)

bad=()
for f in "${cpp[@]}"; do
  [[ -f $f ]] || continue
  if ((check)); then
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  else
    clang-format -i "$f"
  fi
done
for f in "${qml[@]}"; do
  [[ -f $f ]] || continue
  if ((check)); then
    "$qmlformat" "$f" | cmp -s - "$f" || bad+=("$f")
  else
    "$qmlformat" -i "$f"
    rm -f "$f~"
  fi
done

if ((check)); then
  if ((${#bad[@]})); then
    echo "Not formatted (run scripts/format.sh):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "Formatting: ${#cpp[@]} C++ and ${#qml[@]} QML files are formatted."
fi
