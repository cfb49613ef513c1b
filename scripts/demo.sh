#!/usr/bin/env bash
# Builds the demonstration program (only what it needs: the test command builds the rest) and
# starts it; without a display it saves a screenshot of the window instead and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target zelk-demo
if [ -x build/Demo/zelk-demo ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/Demo/zelk-demo "$@"
  fi
  # No display to open the window on: the program draws it offscreen and saves what it shows.
  shot=build/zelk-demo.png
  build/Demo/zelk-demo --size 963x606 --screenshot "$shot" "$@"
  echo "No display found: saved a screenshot of the demonstration window to $shot"
  exit 0
fi
echo "The demonstration program was not built (is ZELK_BUILD_DEMO off in build/?)" >&2
exit 1
