#!/usr/bin/env bash
# Whole-run measurements of the game binary, headless: start-up to the loading screen and headless speed
# against real time, with DESIGN.md's budget where it sets one. (The windowed start-up and memory are
# bench_startup's.) Prints numbers; asserts nothing.
set -euo pipefail
build=${1:-build}
bin="$build/app/recoil"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

now_ms() { date +%s%3N; }

# Start-up: the process up to its first frame of the loading scene, headless, best of five.
best=""
for _ in 1 2 3 4 5; do
  t0=$(now_ms)
  "$bin" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
  t=$(( $(now_ms) - t0 ))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
done
echo "start-up to the loading screen (headless, one frame, best of 5): ${best} ms"

# Headless speed in play: the difference between runs of 60600 and 600 frames (1000 s of game at
# 1/60 s), so the one-off cost of start-up and loading the game scene is left out.
run_ms() {
  local t0
  t0=$(now_ms)
  "$bin" --headless --frames "$1" --data-dir "$data" >/dev/null 2>&1
  echo $(( $(now_ms) - t0 ))
}
short=$(run_ms 600)
long=$(run_ms 60600)
t=$(( long - short ))
if [ "$t" -lt 50 ]; then
  echo "headless: 1000 s of game cost less than the run-to-run noise of loading (${t} ms); start-up and loading took about ${short} ms"
  t=""
fi
[ -z "$t" ] || echo "headless: 1000 s of game in ${t} ms, $(( 1000000 / t ))x real time (budget 500x); start-up and loading took about ${short} ms"
