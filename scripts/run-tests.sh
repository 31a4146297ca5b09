#!/usr/bin/env bash
# Runs every test suite of a build folder: unit and headless end-to-end suites through CTest
# (the rendered ones run under a private Xvfb display), then the asset checker over assets/.
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -x "$build/tools/assetcheck/assetcheck" ]; then
  "$build/tools/assetcheck/assetcheck" --assets "$root/assets"
fi

# Rendered tests need a display; give them a private one when none is set.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  exec "$root/scripts/with-xvfb.sh" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
