#!/usr/bin/env bash
# Runs every test suite of a build folder: the asset checker over assets/, the damaged-input table
# against the game binary, then the unit and headless end-to-end suites through CTest (the rendered
# ones under a private Xvfb display when none is set).
# RECOIL_SANITIZED=1: the rendered tests run without leak checks, because Mesa's GL driver is loaded
# and unloaded at run time and its process-wide allocations can't be told apart from ours there.
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -x "$build/tools/assetcheck/assetcheck" ]; then
  "$build/tools/assetcheck/assetcheck" --assets "$root/assets"
fi

# The game binary against damaged saves, settings files, resource trees and flags.
if [ -x "$build/app/recoil" ]; then
  "$root/scripts/damaged-inputs.sh" "$build"
fi

run_ctest() {
  if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    "$root/scripts/with-xvfb.sh" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 "$@"
  else
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 "$@"
  fi
}

if [ "${RECOIL_SANITIZED:-0}" = "1" ]; then
  run_ctest -LE rendered
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" run_ctest -L rendered
else
  run_ctest
fi
