#!/usr/bin/env bash
# Replays a table of damaged inputs against the built game binary: broken or misplaced saves, settings
# files that are not what they should be, malformed resource trees and bad flags. Each case checks the
# exit status, a line the log must hold, and that no save was renamed, changed or lost unless the case
# is real damage. The cases run in parallel; the whole table takes a few seconds.
#   scripts/damaged-inputs.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$build" && pwd)/app/recoil
[ -x "$bin" ] || { echo "damaged-inputs: no game binary at $bin" >&2; exit 1; }

work=$(mktemp -d /tmp/recoil-damaged-XXXXXX)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"

# As root, file modes do not bind; the permission cases run the game as an unprivileged user.
player=""
if [ "$(id -u)" -eq 0 ]; then
  player="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi

# A healthy save, made by the game itself, with a value that only this script writes.
"$bin" --headless --frames 5 --data-dir "$work/healthy" >/dev/null 2>&1
[ -f "$work/healthy/prefs.sqlite" ] || { echo "damaged-inputs: the game wrote no save" >&2; exit 1; }
sqlite3 "$work/healthy/prefs.sqlite" "INSERT INTO prefs (key, value) VALUES ('marker', 'kept')"
marker() { sqlite3 -readonly "$1" "SELECT value FROM prefs WHERE key = 'marker'" 2>/dev/null || true; }

# A copy of the resource tree that a case may damage.
copy_assets() {
  cp -r "$root/assets" "$1"
}

deep=$(printf '%*s' 30000 '' | tr ' ' '[')$(printf '%*s' 30000 '' | tr ' ' ']')

# Each case: a name, a set-up function, the flags, the exit status, a log line, and how the save must
# end up ("same": byte for byte as before; "kept": the game may have written to it, but what it held is
# still there; "moved": set aside as damaged, with its readable values in the fresh one; "none": something
# else lies in its place).
declare -a names=() statuses=() lines=() saves=() users=()
declare -A flags=()
add() {  # name status line save user flags...
  names+=("$1"); statuses+=("$2"); lines+=("$3"); saves+=("$4"); users+=("$5")
  flags[$1]="${*:6}"
}

setup_readonly_file() { chown -R 65534:65534 "$1" 2>/dev/null || true; chmod 444 "$1/prefs.sqlite"; }
setup_readonly_dir() { chown -R 65534:65534 "$1" 2>/dev/null || true; chmod 555 "$1"; }
setup_unreadable() { chown -R 65534:65534 "$1" 2>/dev/null || true; chmod 000 "$1/prefs.sqlite"; }
setup_folder_save() { rm "$1/prefs.sqlite"; mkdir "$1/prefs.sqlite"; }
setup_pipe_save() { rm "$1/prefs.sqlite"; mkfifo "$1/prefs.sqlite"; }
setup_garbage_save() { head -c 8192 /dev/urandom > "$1/prefs.sqlite"; }
setup_deep_remote() { echo "{\"Balancing\": {\"unknownField\": $deep}}" > "$1/remote-config.json"; }
setup_folder_remote() { mkdir "$1/remote-config.json"; }
setup_pipe_ads() { mkfifo "$1/ads.json"; }
setup_huge_remote() { { printf '{"Balancing": {"economyMultiplier": "'; head -c 3000000 /dev/zero | tr '\0' 'x'; printf '"}}'; } > "$1/remote-config.json"; }
setup_long_value() { { printf '{"Balancing": {"economyMultiplier": "'; head -c 500000 /dev/zero | tr '\0' 'x'; printf '"}}'; } > "$1/remote-config.json"; }
setup_misspelt() { echo '{"Balancng2": {"slowMoAmount": 0.5}, "Balancing": {"enemyHPMultiplier": 1e39, "bossHPMultiplier": -1}}' > "$1/remote-config.json"; }
setup_bad_scene_table() { echo '{"kind": "scenes", "scenes": [' > "$2/Scenes/scenes.json"; }
setup_bad_settings() { sed -i 's/"layers": {/"layers": {"31": 1e309, /' "$2/ProjectSettings.json"; }
setup_bad_template() { echo '{"kind": "template", "components": [{"type": "AudioManager", "fields": {"sfxClips": 7}}]}' > "$2/Prefabs/Managers/AudioManager.json"; }
setup_bad_loading_scene() { echo '{"kind": "scene", "objects": [{"template": "Prefabs/Nowhere"}]}' > "$2/Scenes/Loading.json"; }
setup_damaged_sound() { head -c 3000 "$root/assets/Audio/Sfx/AkGunshot.ogg" > "$2/Audio/Sfx/AkGunshot.ogg"; }
setup_input_folder() { mkdir "$1/taps"; }
setup_input_huge() { head -c 5000000 /dev/zero | tr '\0' '#' > "$1/taps"; }
setup_input_bom() { printf '\xef\xbb\xbf1 tap 10 10\n' > "$1/taps"; }

# name                status line                                                save   user    flags
add readonly_file     0 "progress will not be saved"                             same   player  --frames 90
add readonly_dir      0 "progress will not be saved"                             same   player  --frames 90
add unreadable        0 "it is left untouched"                                   same   player  --frames 90
add folder_save       0 "it is a folder"                                         none   self    --frames 90
add pipe_save         0 "it is a pipe"                                           none   self    --frames 90
add garbage_save      0 "moved the damaged database to"                          moved  self    --frames 10
add empty_data_dir    2 "--data-dir needs a non-empty path"                      same   self    --data-dir @empty
add deep_remote       0 "nested deeper than"                                     kept   self    --frames 90
add folder_remote     0 "remote-config.json is a folder"                         kept   self    --frames 10
add pipe_ads          0 "ads.json is a pipe"                                     kept   self    --frames 10
add device_remote     0 "is a device"                                            kept   self    --frames 10 --remote-config /dev/zero
add huge_remote       0 "more than the limit"                                    kept   self    --frames 10
add long_value        0 "economyMultiplier is a string"                          kept   self    --frames 90
add misspelt          0 "there is no record \"Balancng2\""                       kept   self    --frames 90
add bad_scene_table   1 "cannot read the scene table"                            kept   self    --frames 10
add bad_settings      1 "ProjectSettings.json: not valid JSON: line"             kept   self    --frames 10
add bad_template      3 "Loading scene 1 (Game) failed: Prefabs/Managers/AudioManager.json at" kept self --frames 150
add bad_loading_scene 3 "Loading scene 0 (Loading) failed"                       kept   self    --frames 10
add damaged_sound     0 "AkGunshot.ogg: audio clip"                              kept   self    --frames 150
add input_folder      1 "it is a folder"                                         kept   self    --frames 10 --input @taps
add input_huge        1 "more than the limit"                                    kept   self    --frames 10 --input @taps
add input_bom         0 "ran 10 frames"                                          kept   self    --frames 10 --input @taps

# The cases that damage the resource tree get a copy of it.
asset_cases="bad_scene_table bad_settings bad_template bad_loading_scene damaged_sound"

run_case() {
  local i=$1 name=${names[$1]}
  local dir="$work/$name" data="$work/$name/data" assets="$root/assets"
  mkdir -p "$dir"
  cp -r "$work/healthy" "$data"
  if [[ " $asset_cases " == *" $name "* ]]; then
    assets="$dir/assets"
    copy_assets "$assets"
  fi
  if declare -F "setup_$name" >/dev/null; then "setup_$name" "$data" "$assets"; fi
  local before=""
  [ -f "$data/prefs.sqlite" ] && before=$(sha256sum "$data/prefs.sqlite" 2>/dev/null | cut -d' ' -f1 || true)
  [ -z "$before" ] && [ -f "$work/healthy/prefs.sqlite" ] && [ ! -r "$data/prefs.sqlite" ] &&
    before=$(sha256sum "$work/healthy/prefs.sqlite" | cut -d' ' -f1)
  local -a args=(--headless --data-dir "$data" --assets "$assets")
  local f
  for f in ${flags[$name]}; do
    case "$f" in
      @empty) args+=("") ;;
      @*) args+=("$data/${f#@}") ;;
      *) args+=("$f") ;;
    esac
  done
  local runner=""
  [ "${users[$i]}" = player ] && runner=$player
  local status=0
  timeout 30 $runner "$bin" "${args[@]}" >"$dir/out" 2>"$dir/log" || status=$?
  chmod -R u+rwx "$data" 2>/dev/null || true

  local fail=""
  [ "$status" -eq "${statuses[$i]}" ] || fail="exit status $status, expected ${statuses[$i]}"
  grep -qF -- "${lines[$i]}" "$dir/log" || fail="${fail:+$fail; }no log line \"${lines[$i]}\""
  local longest
  longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$dir/log")
  [ "$longest" -le 5000 ] || fail="${fail:+$fail; }a log line of $longest bytes"
  local moved
  moved=$(find "$data" -maxdepth 1 -name 'prefs.sqlite.damaged-*' ! -name '*-wal' ! -name '*-shm' | wc -l)
  case "${saves[$i]}" in
    same)
      [ "$moved" -eq 0 ] || fail="${fail:+$fail; }a save was set aside"
      if [ -n "$before" ]; then
        [ "$(sha256sum "$data/prefs.sqlite" | cut -d' ' -f1)" = "$before" ] || fail="${fail:+$fail; }the save changed"
      fi ;;
    kept)
      [ "$moved" -eq 0 ] || fail="${fail:+$fail; }a save was set aside"
      [ "$(marker "$data/prefs.sqlite")" = kept ] || fail="${fail:+$fail; }the saved value is lost" ;;
    moved)
      [ "$moved" -eq 1 ] || fail="${fail:+$fail; }the damaged save was not set aside"
      [ -f "$data/prefs.sqlite" ] || fail="${fail:+$fail; }no fresh save" ;;
    none)
      [ "$moved" -eq 0 ] || fail="${fail:+$fail; }something was set aside" ;;
  esac
  if [ -n "$fail" ]; then
    echo "FAILED $name: $fail"
    sed 's/^/    /' "$dir/log" | cut -c1-300 | tail -8
    return 1
  fi
  echo "ok     $name"
}

pids=()
for i in "${!names[@]}"; do
  run_case "$i" >"$work/result-$i" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  wait "${pids[$i]}" || failed=$((failed + 1))
  cat "$work/result-$i"
done
passed=$((${#names[@]} - failed))
echo "damaged-inputs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
