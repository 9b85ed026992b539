#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A player waits for the game alone; the tests build with ./test.sh.
BUILD_TARGET=skidpad "$root/tools/setup.sh"
exec "$root/build/skidpad" "$@"
