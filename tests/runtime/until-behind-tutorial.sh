#!/usr/bin/env bash
# On a fresh save the level's tutorial holds the game's clock, so a screenshot
# waiting for the fail panel never gets it: the game must fail (exit 1) and say
# that the game stood still, not only that the moment did not come.
#   until-behind-tutorial.sh SKIDPAD
set -uo pipefail
skidpad=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=()
[[ -n ${DISPLAY:-} ]] || run=(xvfb-run -a -s "-screen 0 1280x720x24")
# The game's own exit status goes through a file: xvfb-run answers with its
# own (5) when cleaning up its display's files fails, whatever the game said.
"${run[@]}" bash -c '"$@"; echo $? >"$0"' "$work/status" \
  "$skidpad" --play TimeCity 1 --until fail --frames 30 --screenshot "$work/shot.png" \
  --save "$work/progress.db" 2>"$work/err.txt"
status=$(cat "$work/status" 2>/dev/null || echo "none")
cat "$work/err.txt" >&2
if [[ $status != 1 ]] || [[ -e $work/shot.png ]]; then
  echo "until-behind-tutorial.sh: expected exit 1 and no picture, got exit $status" >&2
  exit 1
fi
if ! grep -q "the game stood still (a tutorial" "$work/err.txt"; then
  echo "until-behind-tutorial.sh: the wait's end does not say that the game stood still" >&2
  exit 1
fi
