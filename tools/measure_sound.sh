#!/usr/bin/env bash
# measure_sound.sh [BUILD_DIR] [ROUNDS]: what a session of fights sounds like at the output. Plays
# ROUNDS missions (default 6, levels 2 on) in the offscreen window on SDL's dummy sound device,
# with the frames held to the device's clock, so sounds meet as they do in play: the player's gun
# held down, soldiers firing back, kills with their radio calls, reloads, the battlefield bed.
# Prints the sound meter's line: samples at full scale in the channels' sum (what would clip
# without the limiter) and in the output, and the seconds with more than 100 of them.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
rounds=${2:-6}
game=$build/app/squadstrike
[ -x "$game" ] || { echo "measure_sound: no $game; build the game first" >&2; exit 1; }

script=$(mktemp --suffix=.scenario)
trap 'rm -f "$script"' EXIT
{
  echo "set UnlockedLevel 30"
  echo "set Vehicle 5"
  for ((i = 0; i < rounds; i++)); do
    level=$((2 + i))
    cat <<ROUND
set Level $level
load "Game Play"
frames 2
wait 2.25
press skipbtn
frames 1
ai on
place-soldier 1 14
touch Fire down
wait 1.5
look 25 0
wait 1.5
look -50 0
wait 1
kill 1
wait 1.5
touch Fire up
touch Reload down
frames 1
touch Reload up
wait 2
place-soldier 1 18
touch Fire down
wait 2
look 30 0
wait 1
kill 1
touch Fire up
wait 1.5
ai off
kill 1
wait 1
ROUND
  done
} >"$script"

SQUAD_SOUND_METER=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$game" --size 640x360 --seed 3 --script "$script" 2>&1 >/dev/null | grep '^sound meter:' || {
  echo "measure_sound: the run printed no meter line" >&2
  exit 1
}
