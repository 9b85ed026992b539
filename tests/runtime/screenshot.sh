#!/usr/bin/env bash
# A map renders in a real window from several places: no GL error (the game
# exits 1 on one), and each frame shows a scene, not a blank or one-colour
# picture; a time level's frame shows the checkpoint gate too. Runs under
# Xvfb when there is no display.
#   screenshot.sh SKIDPAD CHECKER SEED_SCRIPT SHOT...
# A SHOT is "KIND ARGS", ARGS what follows skidpad --play, KIND what is checked:
#   gate   the checkpoint gate shows;
#   scene  a scene, nothing more;
#   hud    a scene with the HUD's corners drawn (money top right, speed bottom right);
#   window a scene under a window of play (win, fail), the HUD's corners stepped aside;
#   slide  as hud, and the car's slide has left skid marks and smoke in the picture.
set -euo pipefail
skidpad=$1 checker=$2 seed=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$skidpad" --headless --script "$seed" --save "$work/progress.db"
run=()
[[ -n ${DISPLAY:-} ]] || run=(xvfb-run -a -s "-screen 0 1920x1080x24")
min_marks=40 min_smoke=20
n=0
for shot in "$@"; do
  read -r kind args <<<"$shot"
  n=$((n + 1))
  # shellcheck disable=SC2086
  "${run[@]}" "$skidpad" --play $args --screenshot "$work/shot$n.png" --save "$work/progress.db" |
    tee "$work/shot$n.txt"
  flags=()
  case $kind in
    gate) ;;
    scene) flags=(--scene-only) ;;
    hud | slide) flags=(--scene-only --hud) ;;
    window) flags=(--scene-only --window) ;;
    *) echo "screenshot.sh: unknown kind of shot '$kind'" >&2 && exit 2 ;;
  esac
  python3 "$checker" "${flags[@]}" "$work/shot$n.png"
  if [[ $kind == slide ]]; then
    read -r marks smoke < <(sed -n 's/.* shows \([0-9]*\) skid marks and \([0-9]*\) smoke puffs/\1 \2/p' \
      "$work/shot$n.txt")
    if ((${marks:-0} < min_marks || ${smoke:-0} < min_smoke)); then
      echo "screenshot.sh: the slide ($args) left ${marks:-no} skid marks and ${smoke:-no}" \
        "smoke puffs, fewer than $min_marks and $min_smoke" >&2
      exit 1
    fi
  fi
done
