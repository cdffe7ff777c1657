#!/usr/bin/env bash
# Installs what is missing, builds the program, assembles its program folder
# and starts it from the learner's own folder,
# ${XDG_DATA_HOME:-$HOME/.local/share}/orvanta, brought up to date from the
# build with the program's own files and never with the learner's
# (scripts/learner_folder.sh). Without a display it starts under Xvfb and
# says so. QIV_RUN_SETUP_ONLY=1 stops before the program starts.
#
# The set-up holds the data folder's lock (.run.lock) from its first change
# on; the program is executed with that descriptor open, so the lock lasts
# to the program's end (its viewers do not inherit it), and a second run.sh
# meanwhile changes nothing. Qiv is executed only from the data folder or
# from the short folder the set-up checked in this run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${QIV_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what the program folder needs (the program, its generators and
# their data): tests and benchmarks are scripts/test.sh's business.
cmake --build "$build" -j"$(nproc)" --target program_folder
source scripts/learner_folder.sh
learner_folder_setup "$build" || exit 1
[ "${QIV_RUN_SETUP_ONLY:-0}" = 1 ] && exit 0
program="$learner_run/Qiv"
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display found; the program runs invisibly under Xvfb (a free display, 1024x768)"
  echo "run: press Ctrl+C here to stop it"
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$program"
fi
exec "$program"
