#!/usr/bin/env bash
# A map renders in a real window from several places: no GL error (the game
# exits 1 on one), and each frame shows a scene, not a blank or one-colour
# picture; a time level's frame shows the checkpoint gate too. Runs under
# Xvfb when there is no display.
#   screenshot.sh SKIDPAD CHECKER SEED_SCRIPT SHOT...
# A SHOT is "gate ARGS" or "scene ARGS", ARGS what follows skidpad --play.
set -euo pipefail
skidpad=$1 checker=$2 seed=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$skidpad" --headless --script "$seed" --save "$work/progress.db"
run=()
[[ -n ${DISPLAY:-} ]] || run=(xvfb-run -a -s "-screen 0 1280x720x24")
n=0
for shot in "$@"; do
  read -r kind args <<<"$shot"
  n=$((n + 1))
  # shellcheck disable=SC2086
  "${run[@]}" "$skidpad" --play $args --screenshot "$work/shot$n.png" --save "$work/progress.db"
  flags=()
  [[ $kind == gate ]] || flags=(--scene-only)
  python3 "$checker" "${flags[@]}" "$work/shot$n.png"
done
