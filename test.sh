#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit tests and scenario scripts.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${BUILD_DIR:-$root/build}
BUILD_DIR=$build_dir "$root/tools/setup.sh"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
