#!/usr/bin/env bash
# A time-mode level renders in a real window: no GL error (the game exits 1 on
# one), and the frame shows the city and the checkpoint gate. Runs under Xvfb
# when there is no display.
#   screenshot.sh SKIDPAD CHECKER SEED_SCRIPT
set -euo pipefail
skidpad=$1 checker=$2 seed=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$skidpad" --headless --script "$seed" --save "$work/progress.db"
run=()
[[ -n ${DISPLAY:-} ]] || run=(xvfb-run -a -s "-screen 0 1280x720x24")
"${run[@]}" "$skidpad" --play TimeCity 1 --screenshot "$work/shot.png" --frames 120 \
  --save "$work/progress.db"
python3 "$checker" "$work/shot.png"
