# The learner's own program folder, kept outside the build tree and across
# reboots, and brought up to date from a build by one rule: the program's
# own files (the build's list of them, program_files.txt) are replaced where
# the build's differ; every other file is the learner's and is never
# overwritten; a file of the build not there yet is copied once. Sourced by
# run.sh and the tests; `bash learner_folder.sh FUNCTION ARGUMENT...` runs
# one function.
#
#   learner_folder_setup BUILD         sets learner_run: the folder to start Qiv from
#   learner_folder_refresh BUILD DATA  the rule above
#   learner_folder_migrate BUILD DATA OLD   the learner's files of an older run.sh's folder
#   learner_folder_short DATA SHORT    a short folder whose sub-folders lead into DATA
#   learner_folder_copy BUILD DEST     a fresh program folder as the build made it, pristine demo
#
# A build tree holds the program folder (program/), the list of its own
# files (program_files.txt) and the demo generator's pristine files
# (data/demo/pristine/), which are the learner's to change: the names are
# the ones the top CMakeLists.txt gives them.

# The program refuses a folder whose path is longer than this.
learner_folder_max=42

# The build's files other than the program's own that the learner's folder
# has had once (a demo library the learner removed stays removed). The
# program makes no file of this name.
learner_folder_copied=.copied-once

# In the build tree, beside build/program: the learners' folders (one path
# a line) for which the files of an older run.sh's folder have been looked for.
learner_folder_migrated=learner_folders_set_up

learner_folder_own() { cat "$1/program_files.txt"; }

# Whether NAME is on the build's list of the program's own files.
learner_folder_is_own() {  # BUILD NAME
  grep -qxF -- "$2" "$1/program_files.txt"
}

# Whether two files hold the same bytes: a copy made by learner_folder_put
# keeps its source's size and time, so those settle most without reading.
learner_folder_same() {  # FILE FILE
  [ "$(stat -c '%s %.9Y' "$1")" = "$(stat -c '%s %.9Y' "$2" 2>/dev/null)" ] || cmp -s "$1" "$2"
}

# Copies a file whole: a stop half-way leaves the old one, never a part.
learner_folder_put() {  # FROM TO
  mkdir -p "$(dirname "$2")"
  cp -p "$1" "$2.new" && mv -f "$2.new" "$2"
}

learner_folder_refresh() {  # BUILD DATA
  local build=$1 data=$2 name demo=$1/data/demo/pristine
  [ -f "$build/program_files.txt" ] || { echo "run: $build/program_files.txt is missing: the build is not complete" >&2; return 1; }
  mkdir -p "$data"
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    [ -f "$build/program/$name" ] || { echo "run: the build's $build/program/$name is missing" >&2; return 1; }
    learner_folder_same "$build/program/$name" "$data/$name" || learner_folder_put "$build/program/$name" "$data/$name" || return 1
  done < <(learner_folder_own "$build")
  (cd "$demo" && find . -mindepth 1 -type d -printf '%P\n') | while IFS= read -r name; do mkdir -p "$data/$name"; done
  touch "$data/$learner_folder_copied"
  (cd "$demo" && find . -type f -printf '%P\n') | while IFS= read -r name; do
    learner_folder_is_own "$build" "$name" && continue
    grep -qxF -- "$name" "$data/$learner_folder_copied" && continue
    [ -e "$data/$name" ] || [ -L "$data/$name" ] || learner_folder_put "$demo/$name" "$data/$name" || exit 1
    echo "$name" >>"$data/$learner_folder_copied"
  done
}

# A personal file in User/: the data folder has been used by this run.sh.
learner_folder_has_personal() {  # DATA
  [ -n "$(find "$1/User" -maxdepth 1 -type f -name '*.dat' -print -quit 2>/dev/null)" ]
}

# The learner's files of OLD, the folder an older run.sh ran the program
# in: every file that is neither the program's own nor the same as the
# pristine demo's. Sets learner_migrated to their count.
learner_folder_migrate() {  # BUILD DATA OLD
  local build=$1 data=$2 old=$3 name
  learner_migrated=0
  [ -d "$old" ] || return 0
  while IFS= read -r -d '' name; do
    learner_folder_is_own "$build" "$name" && continue
    cmp -s "$old/$name" "$build/data/demo/pristine/$name" && continue
    learner_folder_put "$old/$name" "$data/$name" || return 1
    learner_migrated=$((learner_migrated + 1))
  done < <(cd "$old" && find . -type f -printf '%P\0')
}

# A short folder of this user's own: a copy of the executable and of the
# root's other files, and a link for each sub-folder into DATA, so that
# what the program writes in its folders lands in DATA. The program finds
# its folder from /proc/self/exe, which resolves links: the executable must
# be a real file there.
learner_folder_short() {  # DATA SHORT
  local data=$1 short=$2 item name
  learner_folder_short_usable "$short" || return 1
  mkdir -p -m 700 "$short" || return 1
  for item in "$data"/*; do
    name=${item##*/}
    if [ -d "$item" ]; then
      # Folders an older run.sh kept the learner's files in.
      if [ -d "$short/$name" ] && [ ! -L "$short/$name" ]; then
        echo "run: $short/$name holds the files of an older run; move what you need into $data/$name and remove it" >&2
        return 1
      fi
      ln -sfn "$item" "$short/$name" || return 1
    elif [ -f "$item" ]; then
      learner_folder_same "$item" "$short/$name" || learner_folder_put "$item" "$short/$name" || return 1
    fi
  done
}

# A shared /tmp: use only a real folder of this user's own, never a link
# or a folder someone else made there.
learner_folder_short_usable() {  # SHORT
  if [ -L "$1" ] || { [ -e "$1" ] && { [ ! -d "$1" ] || [ ! -O "$1" ]; }; }; then
    echo "run: $1 is not a folder of yours; remove it or set XDG_DATA_HOME to a shorter path" >&2
    return 1
  fi
}

# The data folder's path as the program counts it: bytes, "/" like "\". A
# name with Chinese letters is a little shorter in the program's own coding,
# so this errs towards the short folder.
learner_folder_too_long() {  # FOLDER
  [ "$(printf '%s' "$1" | wc -c)" -gt "$learner_folder_max" ]
}

# The whole set-up of a run. The data folder is
# ${XDG_DATA_HOME:-$HOME/.local/share}/orvanta; the short folder
# ${QIV_SHORT_DIR:-/tmp/orvanta-<uid>}. Sets learner_run.
learner_folder_setup() {  # BUILD
  local build program old data short
  build=$(realpath "$1") || return 1
  program=$build/program
  data=${XDG_DATA_HOME:-$HOME/.local/share}/orvanta
  short=${QIV_SHORT_DIR:-/tmp/orvanta-$(id -u)}
  mkdir -p "$data" || return 1
  data=$(realpath "$data")
  if learner_folder_too_long "$data"; then learner_folder_short_usable "$short" || return 1; fi
  # Only at the first set-up of this folder from this build tree: a learner
  # who removes the folder to start again from the demo gets the demo.
  touch "$build/$learner_folder_migrated" || return 1
  if ! grep -qxF -- "$data" "$build/$learner_folder_migrated" && ! learner_folder_has_personal "$data"; then
    # Where an older run.sh ran the program, and the learner's study stayed.
    old=$program
    learner_folder_too_long "$program" && old=$short
    if [ -d "$old" ] && [ ! -L "$old" ] && [ "$old" != "$data" ]; then
      learner_folder_migrate "$build" "$data" "$old" || return 1
      [ "$learner_migrated" -eq 0 ] ||
        echo "run: took $learner_migrated of your files from $old, where the program ran before, into $data"
    fi
  fi
  grep -qxF -- "$data" "$build/$learner_folder_migrated" || echo "$data" >>"$build/$learner_folder_migrated"
  learner_folder_refresh "$build" "$data" || return 1
  learner_run=$data
  if learner_folder_too_long "$data"; then
    learner_folder_short "$data" "$short" || return 1
    echo "run: your folder $data is longer than $learner_folder_max characters;"
    echo "run: the program starts from $short, whose folders lead into it"
    learner_run=$short
  fi
}

learner_folder_copy() {  # BUILD DEST
  local build=$1 dest=$2 name
  rm -rf "$dest"
  mkdir -p "$dest"
  cp -a "$build/data/demo/pristine/." "$dest/" || return 1
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    mkdir -p "$dest/$(dirname "$name")"
    cp -p "$build/program/$name" "$dest/$name" || return 1
  done < <(learner_folder_own "$build")
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  "$@"
fi
