#!/usr/bin/env bash
# Installs what is missing, builds the program, assembles its program folder
# and starts it. Without a display it starts under Xvfb and says so.
#
# The program refuses a program folder longer than 42 characters; when the
# build tree's is longer, the program runs from a copy in a short path of
# this user's own, where the learner's personal files stay between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${QIV_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what the program folder needs (the program, its generators and
# their data): tests and benchmarks are scripts/test.sh's business.
cmake --build "$build" -j"$(nproc)" --target program_folder
folder=$(realpath "$build/program")
folder_max=42

# Brings the short copy up to date: the build's files where they are missing
# or older there; the learner's personal files (the "User" folder and the
# login record Module/Vub.cfg) only where missing, never over what the
# program has written since.
short_copy_update() {
  local from=$1 to=$2 item
  (cd "$from" && find . -type d -print0) | while IFS= read -r -d '' item; do mkdir -p "$to/$item"; done
  (cd "$from" && find . -type f -print0) | while IFS= read -r -d '' item; do
    case "$item" in
      ./User/* | ./Module/Vub.cfg) [ -e "$to/$item" ] && continue ;;
    esac
    cp -a -u "$from/$item" "$to/$item"
  done
}

# The length counts bytes of the host path ("/" counts like "\"); a name
# with Chinese letters is a little shorter in the program's own coding, so
# this errs towards the copy.
if [ "${#folder}" -gt "$folder_max" ]; then
  short=/tmp/orvanta-$(id -u)
  # A shared /tmp: use only a real folder of this user's own, never a link
  # or a folder someone else made there.
  if [ -L "$short" ] || { [ -e "$short" ] && { [ ! -d "$short" ] || [ ! -O "$short" ]; }; }; then
    echo "run: $short is not a folder of yours; remove it or use a shorter build path (QIV_BUILD_DIR)" >&2
    exit 1
  fi
  mkdir -p -m 700 "$short"
  short_copy_update "$folder" "$short"
  echo "run: the program folder $folder is longer than $folder_max characters;"
  echo "run: starting the program from its copy in $short (your personal files stay there)"
  folder=$short
fi
program="$folder/Qiv"
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display found; the program runs invisibly under Xvfb (a free display, 1024x768)"
  echo "run: press Ctrl+C here to stop it"
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$program"
fi
exec "$program"
