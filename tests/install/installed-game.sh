#!/usr/bin/env bash
# The installed game stands on its own: the build installs into a temporary
# prefix, the desktop files pass their validators, and with the source tree's
# data hidden (an empty tmpfs over it, in a private mount namespace) the
# installed binary runs a scenario script and renders a level.
#   installed-game.sh CMAKE BUILD_DIR SOURCE_DIR SEED_SCRIPT CHECKER
# Exits 77 (skipped) where no private mount namespace can be had.
set -euo pipefail
cmake=$1 build=$2 source=$3 seed=$4 checker=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

id=org.skidpad.Skidpad
for file in bin/skidpad share/skidpad/cars.table share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/icons/hicolor/16x16/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/man/man6/skidpad.6 share/doc/skidpad/LICENSE; do
  [[ -s $prefix/$file ]] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
"$prefix/bin/skidpad" --version | grep -qx "skidpad [0-9.]*"

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "skipped: no private mount namespace to hide the source data in"
  exit 77
fi
cp "$seed" "$work/seed.scn"
cp "$checker" "$work/check.py"
export prefix work source
unshare --user --map-root-user --mount bash -euo pipefail -c '
  mount -t tmpfs none "$source/scenes/data"
  unset SKIDPAD_DATA_DIR
  cd "$work"
  "$prefix/bin/skidpad" --headless --script seed.scn --save progress.db
  run=()
  [[ -n ${DISPLAY:-} ]] || run=(xvfb-run -a -s "-screen 0 1280x720x24")
  "${run[@]}" "$prefix/bin/skidpad" --play TimeCity 1 --screenshot shot.png --frames 120 \
    --save progress.db
  python3 check.py shot.png
'
