#!/usr/bin/env bash
# Installs the missing Debian packages (tools/debian-{build,run,test}.txt) and
# builds the game into BUILD_DIR (default: build), warnings as errors. Shared
# by play.sh, test.sh and CI; BUILD_TYPE and CMAKE_ARGS pass on to CMake, and
# BUILD_TARGET builds that target alone (the game, without its tests).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

missing=()
while read -r pkg; do
  [[ -z $pkg || $pkg == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < <(cat "$root"/tools/debian-{build,run,test}.txt)

if ((${#missing[@]})); then
  echo "skidpad: installing ${missing[*]}"
  sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DSKIDPAD_WERROR=ON \
  ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
