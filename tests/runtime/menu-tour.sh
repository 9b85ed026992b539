#!/usr/bin/env bash
# The menu tour in a real window: every screen and each car asked for in
# its three paint kinds leave a picture, and each picture shows the menu,
# not a blank or one-colour frame. Runs under Xvfb when there is no display.
#   menu-tour.sh SKIDPAD CHECKER CARS [WxH]
# CARS as `skidpad --tour DIR CARS` takes them (0,3,16,29), or "all".
set -euo pipefail
skidpad=$1 checker=$2 cars=$3 size=${4:-640x360}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=()
[[ -n ${DISPLAY:-} ]] || run=(xvfb-run -a -s "-screen 0 1280x720x24")
tour=("$skidpad" --tour "$work/tour")
if [[ $cars == all ]]; then
  cars=$(seq -s, 0 29)
else
  tour+=("$cars")
fi
mkdir "$work/tour"
"${run[@]}" "${tour[@]}" --window "$size" --save "$work/progress.db"

expected=(home career-modes career-maps career-levels-time-city career-maps-park
          career-levels-park career-levels-seaport career-free-rides loading garage
          garage-paint-kinds garage-colours-chrome garage-colour-preview garage-not-enough
          options options-general options-keys options-language tips tips-next achievements showcase
          garage-after-showcase)
IFS=, read -ra list <<<"$cars"
for car in "${list[@]}"; do
  for kind in normal matte chrome; do expected+=("$(printf 'car-%02d-%s' "$car" "$kind")"); done
done
for picture in "${expected[@]}"; do
  [[ -f $work/tour/$picture.png ]] || { echo "the tour left no $picture.png" >&2; exit 1; }
  python3 "$checker" --scene-only "$work/tour/$picture.png"
done
extra=$(($(find "$work/tour" -name '*.png' | wc -l) - ${#expected[@]}))
((extra == 0)) || { echo "the tour left $extra pictures this check does not know" >&2; exit 1; }
