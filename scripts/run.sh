#!/usr/bin/env bash
# Installs what is missing, builds the program, assembles its program folder
# and starts it from the learner's own folder,
# ${XDG_DATA_HOME:-$HOME/.local/share}/orvanta, brought up to date from the
# build with the program's own files and never with the learner's
# (scripts/learner_folder.sh, learner_folder_run). QIV_RUN_SETUP_ONLY=1
# stops before the program starts.
#
# The data folder is checked before anything is written there, by the
# trust rule of scripts/README.md: a folder of the user's own that only
# the user may write, below folders and links only the user or root may
# change. The program runs in it, as ./Qiv, with it as its working folder;
# a path the program cannot take as it is (longer than 42 characters, a
# character GB2312 has not, a backslash) it is told of (its checked real
# path) and shows as Q:\. The set-up holds the folder's lock (.run.lock,
# the user's alone), and the program alone holds it on; a second run.sh
# waits for a set-up to end in a program, and then starts nothing without a
# display (with one, the new start's refusal raises the running window); a
# lock of another user's process is refused. Without a display the program
# runs on an X server of run.sh's own, which ends with it; Ctrl+C ends the
# program by its own close, then the server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${QIV_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what the program folder needs (the program, its generators and
# their data): tests and benchmarks are scripts/test.sh's business.
cmake --build "$build" -j"$(nproc)" --target program_folder
source scripts/learner_folder.sh
learner_folder_run "$build"
