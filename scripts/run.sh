#!/usr/bin/env bash
# Installs what is missing, builds the program, its program folder and the
# launcher, then runs the launcher (app/launch/README.md), which sets up the
# learner's own folder, ${XDG_DATA_HOME:-$HOME/.local/share}/orvanta, from
# the build and starts the program there; QIV_RUN_SETUP_ONLY=1 stops before
# the start. Every check of that folder is the launcher's, made on the
# descriptors it holds: nothing here looks at it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${QIV_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what the program folder needs (the program, its generators and
# their data, the launcher): tests and benchmarks are scripts/test.sh's
# business.
cmake --build "$build" -j"$(nproc)" --target program_folder
# By the build tree's path: the clone is the user's own.
exec "$build/qiv_launch" "$build"
