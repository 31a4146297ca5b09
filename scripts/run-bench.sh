#!/usr/bin/env bash
# Runs every benchmark binary of a build folder (bench/<name> builds bench_<name>).
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
for b in $(find "$build/bench" -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $b"
  if [ -z "${DISPLAY:-}" ]; then "$root/scripts/with-xvfb.sh" "$b"; else "$b"; fi
done
bash "$root/scripts/bench-run.sh" "$build"
