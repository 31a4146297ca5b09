#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while, each from the seeds in tests/fuzz/corpus/<name>
# plus what earlier runs in this build folder found. A crash stops the run: the input is kept under
# <build>/fuzz-artifacts/ and belongs in tests/fuzz/corpus/<name>/ (with its fix) as a regression test.
#   scripts/run-fuzz.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=${1:?usage: run-fuzz.sh BUILD_DIR SECONDS}
seconds=${2:?usage: run-fuzz.sh BUILD_DIR SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$root/scripts/lsan-suppressions.txt"

found=0
shopt -s nullglob
targets=("$build"/tests/fuzz/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "run-fuzz: no fuzz targets in $build" >&2; exit 1; }
for bin in "${targets[@]}"; do
  name=$(basename "$bin")
  name=${name#fuzz_}
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  echo "run-fuzz: $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=0 \
      -artifact_prefix="$artifacts/$name-" "$work" "$root/tests/fuzz/corpus/$name" >"$build/fuzz-$name.log" 2>&1; then
    echo "run-fuzz: $name FAILED; see $build/fuzz-$name.log and $artifacts/" >&2
    tail -40 "$build/fuzz-$name.log" >&2
    found=$((found + 1))
  else
    grep -E "^#[0-9]+.*(DONE|pulse)" "$build/fuzz-$name.log" | tail -1 || true
  fi
done
echo "run-fuzz: $(( ${#targets[@]} - found )) passed, $found failed"
[ "$found" -eq 0 ]
