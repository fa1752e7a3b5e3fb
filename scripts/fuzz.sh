#!/usr/bin/env bash
# Builds the libFuzzer targets (build/fuzz, the debian-fuzz preset: clang-14 with ASan and
# UBSan) and runs each in turn for a fixed time, from a corpus seeded by the tests' fixtures
# (scripts/fuzz-seeds.py) that grows in build/fuzz/corpus between runs. Prints, per target,
# the inputs it ran and what it found; any crash, leak or sanitizer report fails the run and
# leaves the input that caused it in build/fuzz/crashes/<target>/, to become a regression test.
#
#   scripts/fuzz.sh                      each target for 10 minutes
#   scripts/fuzz.sh --seconds 10         the short run that scripts/test.sh makes
#   scripts/fuzz.sh --seconds 600 fuzz_records fuzz_json_body
#   scripts/fuzz.sh --cpu-seconds 600    each until it has had 10 minutes of processor time
#                                        (on a busy machine, wall time says little)
#
# Runs one target at a time (libFuzzer's -jobs would take every core of a shared machine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=600
cpu_seconds=0
targets=()
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --cpu-seconds) cpu_seconds="$2"; seconds=$((1 << 30)); shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if ((${#targets[@]} == 0)); then
  targets=(fuzz_json_decoder fuzz_records fuzz_catalog_grouping
           fuzz_request_head fuzz_byte_ranges fuzz_json_body)
fi

cmake --preset debian-fuzz > /dev/null
cmake --build --preset debian-fuzz

out=build/fuzz
seeds="$out/seeds"
rm -rf "$seeds"
python3 scripts/fuzz-seeds.py "$seeds"

failed=()
printf '%-24s %12s %10s %s\n' target executions seconds findings
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  crashes="$out/crashes/$target"
  mkdir -p "$corpus" "$crashes" "$seeds/$target"
  log="$out/logs/$target.log"
  mkdir -p "$(dirname "$log")"
  status=0
  used=0
  # Halt on the first report; keep the corpus it grew. rss_limit: a decoder may use memory,
  # but not without bound. timeout is wall time: generous, since a run at low priority on a
  # busy machine can wait seconds for a core (every input here takes milliseconds).
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$out/fuzz/$target" "$corpus" "$seeds/$target" -max_total_time="$seconds" \
      -print_final_stats=1 -rss_limit_mb=2048 -timeout=60 -max_len=65536 \
      -artifact_prefix="$crashes/" > "$log" 2>&1 &
  pid=$!
  if ((cpu_seconds > 0)); then
    # Interrupted (it then prints its statistics) once its processor time is reached.
    ticks=$(getconf CLK_TCK)
    while kill -0 "$pid" 2> /dev/null; do
      used=$(awk '{print int(($14 + $15) / '"$ticks"')}' "/proc/$pid/stat" 2> /dev/null || echo 0)
      if ((used >= cpu_seconds)); then
        kill -INT "$pid"
        break
      fi
      sleep 5
    done
  fi
  wait "$pid" || status=$?
  # An interruption asked for above is the end of a clean run.
  if ((cpu_seconds > 0 && status == 130)) || grep -q 'run interrupted' "$log"; then
    status=0
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  spent=$seconds
  ((cpu_seconds > 0)) && spent="${used:-0} cpu"

  found=$(find "$crashes" -type f | wc -l)
  if ((status != 0)); then
    failed+=("$target")
    printf '%-24s %12s %10s %s\n' "$target" "${runs:-?}" "$spent" \
      "FAILED (exit $status, $found input(s) in $crashes; log $log)"
    grep -m 5 -E 'ERROR|runtime error|deadly signal' "$log" || true
  else
    printf '%-24s %12s %10s %s\n' "$target" "${runs:-?}" "$spent" "none"
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
