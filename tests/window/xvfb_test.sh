#!/usr/bin/env bash
# xvfb_test.sh GAME SCENARIO_DIR CASE: the game in a real X window on a private Xvfb display,
# driven by real pointer and key events from xdotool while a scenario watches the outcome.
#   click   PLAY on the main menu, then SELECT in the weapon shop: the level selection opens
#   escape  Escape in a mission opens the exit prompt, a click on its YES leaves the mission
#   play    in a mission the mouse is captured; W held walks the player, a click fires (the
#           ammunition figure changes) and Escape lets the mouse go
#   desktop level 1 with the mouse: a click on the intro's SKIP after moving the mouse over it,
#           one on START, P for the pause menu and a click on its RESUME all work, and none of
#           them fires the gun
#   away    in a mission in play the window is unmapped (hidden): the pause menu opens as the
#           pause button opens it; the window mapped again, the game runs on with it up
# The game's exit status decides: its scenario passes only if the scene changed. Everything is
# bounded, so a lost event fails the test instead of hanging it.
set -u

usage="usage: xvfb_test.sh GAME SCENARIO_DIR click|escape|play|desktop|away"
game=${1:?$usage}
scenarios=${2:?$usage}
case_name=${3:?$usage}
# Seconds for the whole run; a loaded two-core machine renders slowly on Mesa's software GL.
limit=${SQUAD_XVFB_LIMIT:-150}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "xvfb_test: $tool is not installed (scripts/deps.sh installs it)"; exit 1; }
done
[ -x "$game" ] || { echo "xvfb_test: no game at $game"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/squad-xvfb.XXXXXX")
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && stop "$game_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work"
}
# SDL turns SIGTERM into a quit event, which a scenario in the middle of a wait may not heed: a
# process still there after a moment is killed outright.
stop() {
  kill "$1" 2>/dev/null || return 0
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.3
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM

say() { echo "xvfb_test: $*"; }
started=$SECONDS
time_left() { echo $((limit - (SECONDS - started))); }

# Polls `$@` every quarter second until it succeeds, or `seconds` pass, or the run's time is up.
await() {
  local seconds=$1
  shift
  local left
  left=$(time_left)
  [ "$seconds" -gt "$left" ] && seconds=$left
  local until=$((SECONDS + seconds))
  while ! "$@"; do
    [ "$SECONDS" -ge "$until" ] && return 1
    # Once the game is gone nothing more can change: one last look decides.
    game_running || { "$@"; return; }
    sleep 0.25
  done
}
game_running() { [ -z "$game_pid" ] || kill -0 "$game_pid" 2>/dev/null; }

# A display of our own: the first number whose lock is free and whose server then answers.
# Two tests started at once may race for a number; the loser's server exits and it tries on.
start_xvfb() {
  local n
  for n in $(seq 91 130); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1600x900x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local until=$((SECONDS + 15))
    while kill -0 "$xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$until" ]; do
      if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        # The answer may come from another test's server that won the number: ours must still
        # be running a moment later for the display to be ours.
        sleep 0.3
        if kill -0 "$xvfb_pid" 2>/dev/null; then
          export DISPLAY=":$n"
          return 0
        fi
        break
      fi
      sleep 0.2
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  say "no Xvfb display could be started:"
  cat "$work/xvfb.log"
  return 1
}

# The centre of the rectangle the scenario printed for OBJECT ("rect "X": x 1 y 2 w 3 h 4"),
# as whole pixels "X Y".
rect_printed() { grep -q "^rect \"$1\": x " "$work/out"; }
centre_of() {
  grep -m1 "^rect \"$1\": x " "$work/out" |
    awk '{ printf "%d %d\n", $4 + $8 / 2, $6 + $10 / 2 }'
}

# The game's window, once it is mapped.
window_id() {
  timeout "$(time_left)" xdotool search --sync --onlyvisible --name "Squad Strike" 2>/dev/null | head -n1
}

# Moves the pointer to X Y inside the window, checking it got there: the first move can go
# before the server has placed the window.
point_at() {
  local wid=$1 x=$2 y=$3 attempt
  for attempt in 1 2 3 4 5; do
    timeout 10 xdotool mousemove --sync --window "$wid" "$x" "$y" 2>/dev/null
    local at
    at=$(xdotool getmouselocation --shell 2>/dev/null | grep '^WINDOW=' | cut -d= -f2)
    [ "$at" = "$wid" ] && return 0
    sleep 0.5
  done
  say "the pointer never reached the window"
  return 1
}

# A press and a release a moment apart, as a finger would: the game fires a button on release
# over the button it was pressed on, so both must land in frames of their own.
click_at() {
  point_at "$1" "$2" "$3" || return 1
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

game_exited() { ! kill -0 "$game_pid" 2>/dev/null; }

start_xvfb || exit 1
say "display $DISPLAY"

case "$case_name" in
  click)
    scenario="$scenarios/xvfb_click_menu.scenario"
    args=()
    ready=playMainMenuButton
    ;;
  escape)
    scenario="$scenarios/xvfb_escape_mission.scenario"
    args=(--scene "Game Play")
    ready=startbtn
    ;;
  play)
    scenario="$scenarios/xvfb_play_controls.scenario"
    args=(--scene "Game Play")
    ready=ammoText
    ;;
  desktop)
    scenario="$scenarios/xvfb_desktop_panels.scenario"
    args=(--scene "Game Play")
    ready=skipIntroButton
    ;;
  away)
    scenario="$scenarios/xvfb_away_mission.scenario"
    args=(--scene "Game Play")
    ready=ammoText
    ;;
  *)
    say "unknown case $case_name (click, escape, play, desktop or away)"
    exit 1
    ;;
esac

# Line-buffered, so the printed rectangles reach the file while the game still runs.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy stdbuf -oL \
  "$game" --size 1280x720 --seed 7 "${args[@]}" --script "$scenario" >"$work/out" 2>"$work/err" &
game_pid=$!

finish() {
  local status
  if await "$1" game_exited; then
    wait "$game_pid"
    status=$?
  else
    say "the game did not finish in time"
    stop "$game_pid"
    status=1
  fi
  game_pid=""
  cat "$work/out"
  [ -s "$work/err" ] && sed 's/^/stderr: /' "$work/err"
  say "the game exited with $status"
  exit "$status"
}

wid=$(window_id)
[ -n "$wid" ] || { say "no window named Squad Strike appeared"; finish 5; }
say "window $wid"
if ! await "$(time_left)" rect_printed "$ready"; then
  say "the scenario never got ready (no rect of $ready)"
  finish 5
fi

case "$case_name" in
  click)
    read -r play_x play_y < <(centre_of playMainMenuButton)
    read -r select_x select_y < <(centre_of selectButton)
    # A lost event leaves the game waiting; each round clicks both again. PLAY's spot in the
    # open shop and SELECT's on the home view hold nothing that leaves the screen.
    for round in 1 2 3; do
      say "round $round: PLAY at $play_x $play_y, SELECT at $select_x $select_y"
      click_at "$wid" "$play_x" "$play_y" || break
      sleep 1
      click_at "$wid" "$select_x" "$select_y" || break
      await 15 game_exited && break
    done
    ;;
  escape)
    read -r yes_x yes_y < <(centre_of yesButton)
    # Keys go to the window under the pointer (no window manager): point at it first.
    point_at "$wid" 640 200 || finish 5
    timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null
    for round in 1 2 3; do
      say "round $round: Escape, then YES at $yes_x $yes_y"
      xdotool key Escape
      sleep 1
      click_at "$wid" "$yes_x" "$yes_y" || break
      if await 15 game_exited; then break; fi
      # The prompt may be up with the click lost: try YES alone before Escape shuts it.
      click_at "$wid" "$yes_x" "$yes_y" || break
      if await 10 game_exited; then break; fi
      point_at "$wid" 640 200 || break
    done
    ;;
  play)
    printed() { grep -q "^$1" "$work/out"; }
    point_at "$wid" 640 360 || finish 5
    timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null
    await 60 printed "pointer captured" || { say "the mouse was never captured"; finish 5; }
    say "holding W"
    xdotool keydown w
    await 60 printed "moved" || say "the player did not move"
    xdotool keyup w
    # A lost click leaves the figure as it was: each round clicks again.
    for round in 1 2 3 4 5; do
      say "round $round: a left click"
      xdotool mousedown 1
      sleep 0.15
      xdotool mouseup 1
      await 5 printed "label" && break
    done
    say "Escape"
    for round in 1 2 3; do
      xdotool key Escape
      await 10 printed "pointer free" && break
    done
    ;;
  desktop)
    printed() { grep -q "^$1" "$work/out"; }
    freed_twice() { [ "$(grep -c '^pointer free' "$work/out")" -ge 2 ]; }
    read -r skip_x skip_y < <(centre_of skipIntroButton)
    point_at "$wid" 640 360 || finish 5
    timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null
    # Over the world first, as a player looking for the button would: a captured mouse would
    # turn the view instead, and its click would fire.
    for round in 1 2 3; do
      say "round $round: the mouse over the intro, then SKIP at $skip_x $skip_y"
      point_at "$wid" 300 400 || break
      sleep 0.2
      point_at "$wid" 900 300 || break
      click_at "$wid" "$skip_x" "$skip_y" || break
      await 2 printed 'shown "objectivepanel"' && break
    done
    await 30 printed 'rect "startbtn"' || finish 5
    read -r start_x start_y < <(centre_of startbtn)
    for round in 1 2 3; do
      say "round $round: START at $start_x $start_y"
      click_at "$wid" "$start_x" "$start_y" || break
      await 10 printed "pointer captured" && break
    done
    await 60 printed 'rect "pauseButton"' || finish 5
    read -r resume_x resume_y < <(centre_of resumeButton)
    for round in 1 2 3; do
      say "round $round: P, then RESUME at $resume_x $resume_y"
      xdotool key p
      # The menu is up and the mouse let go (the second "pointer free" of the run).
      await 10 freed_twice || continue
      sleep 0.5
      click_at "$wid" "$resume_x" "$resume_y" || break
      await 10 game_exited && break
    done
    ;;
  away)
    printed() { grep -q "^$1" "$work/out"; }
    say "hiding the window"
    xdotool windowunmap --sync "$wid"
    await 60 printed 'shown "pauseMenu"' || say "the pause menu did not open"
    say "showing the window again"
    xdotool windowmap --sync "$wid"
    ;;
esac
finish "$(time_left)"
