#!/usr/bin/env bash
# Installs what is missing, builds the program, assembles its program folder
# and starts it. Without a display it starts under Xvfb and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${QIV_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --build "$build" --target program_folder
program="$build/program/Qiv"
if [ ! -x "$program" ]; then
  program="$build/tests/demo/qiv_demo"
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display found; starting under Xvfb (screen :99, 1024x768)"
  exec xvfb-run -n 99 -s "-screen 0 1024x768x24" "$program"
fi
exec "$program"
