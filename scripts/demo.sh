#!/usr/bin/env bash
# Builds everything and starts the demonstration program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/Demo/zelk-demo ]; then
  exec build/Demo/zelk-demo "$@"
fi
echo "The demonstration program is not built yet; everything else was built."
