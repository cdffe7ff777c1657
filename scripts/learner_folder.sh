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
#   learner_folder_short DATA SHORT    SHORT, a private folder whose one link leads into DATA
#   learner_folder_copy BUILD DEST     a fresh program folder as the build made it, pristine demo
#
# A build tree holds the program folder (program/), the list of its own
# files (program_files.txt) and the demo generator's pristine files
# (data/demo/pristine/), which are the learner's to change: the names are
# the ones the top CMakeLists.txt gives them.
#
# Every refusal is one line on standard error beginning "run: " and a status
# of 1, with nothing written outside the learner's own folder.

# The program refuses a folder whose path is longer than this.
learner_folder_max=42

# The build's files other than the program's own that the learner's folder
# has had once (a demo library the learner removed stays removed). The
# program makes no file of this name.
learner_folder_copied=.copied-once

# The developer settings the build puts beside the program (never shipped):
# a learner's folder that holds the build's own copy loses it.
learner_folder_dev=QivDev.ini

# In the build tree, beside build/program: the folders an older run.sh ran
# the program in (one path a line) whose learner's files have been taken.
learner_folder_taken=old_folders_taken
# The record an earlier set-up kept there instead, once it had looked at
# them: they count as taken.
learner_folder_taken_before=learner_folders_set_up

# In the data folder: the lock a set-up takes before it changes anything,
# held on by the program it starts (run.sh executes it with the descriptor
# open; the program's viewers do not inherit it).
learner_folder_lock=.run.lock

# In a short folder: the link into its data folder, which is the program's
# folder as the program sees it (it keeps the path it was started by), and
# the short folder's record of whose it is.
learner_folder_link=data

learner_folder_fail() {  # TEXT
  echo "run: $1" >&2
  return 1
}

learner_folder_own() { cat "$1/program_files.txt"; }

# The build's list of the program's own files as the keys of the
# associative array named ARRAY, read once for a loop over many names.
learner_folder_own_read() {  # ARRAY BUILD
  local -n learner_own=$1
  local name
  [ -f "$2/program_files.txt" ] || return 0
  while IFS= read -r name; do
    [ -z "$name" ] || learner_own[$name]=1
  done <"$2/program_files.txt"
}

# Each NAME's size and time in FOLDER, "SIZE TIME" in the associative array
# named ARRAY (none for a file not there), from one stat: a copy made by
# learner_folder_put keeps its source's size and time, so those settle
# most files' sameness without reading them.
learner_folder_stamps() {  # ARRAY FOLDER NAME...
  local -n learner_stamps=$1
  local folder=$2 size time name paths=()
  shift 2
  for name; do paths+=("$folder/$name"); done
  [ ${#paths[@]} -gt 0 ] || return 0
  while read -r size time name; do
    learner_stamps[${name#"$folder/"}]="$size $time"
  done < <(stat -c '%s %.9Y %n' -- "${paths[@]}" 2>/dev/null)
}

# Copies a file whole: a stop half-way leaves the old one, never a part.
learner_folder_put() {  # FROM TO
  { [ -d "${2%/*}" ] || mkdir -p "${2%/*}"; } && cp -p "$1" "$2.new" && mv -f "$2.new" "$2"
}

# The rule above. Its failures are told by the tools on standard error.
# A set-up with nothing to bring runs a handful of processes, whatever the
# number of files: the lists are read once and the files' sizes and times
# taken by one stat for each folder.
learner_folder_refresh() {  # BUILD DATA
  local build=$1 data=$2 name demo=$1/data/demo/pristine own=() there=() dirs=() missing=()
  local -A built=() kept=() is_own=() copied=()
  [ -f "$build/program_files.txt" ] || { echo "$build/program_files.txt is missing: the build is not complete" >&2; return 1; }
  [ -d "$demo" ] || { echo "$demo is missing: the build is not complete" >&2; return 1; }
  mkdir -p "$data" || return 1
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    own+=("$name")
    is_own[$name]=1
    [ ! -f "$build/program/$name" ] || there+=("$name")
  done <"$build/program_files.txt"
  learner_folder_stamps built "$build/program" "${there[@]}"
  learner_folder_stamps kept "$data" "${own[@]}"
  for name in "${own[@]}"; do
    [ -f "$build/program/$name" ] || { echo "the build's $build/program/$name is missing" >&2; return 1; }
    [ "${built[$name]:-}" = "${kept[$name]:-none}" ] ||
      { [ -n "${kept[$name]:-}" ] && cmp -s "$build/program/$name" "$data/$name"; } ||
      learner_folder_put "$build/program/$name" "$data/$name" || return 1
  done
  if [ -f "$data/$learner_folder_dev" ] && cmp -s "$build/program/$learner_folder_dev" "$data/$learner_folder_dev"; then
    rm -f "$data/$learner_folder_dev" || return 1
  fi
  mapfile -t dirs < <(cd "$demo" && find . -mindepth 1 -type d -printf '%P\n')
  wait $! || return 1
  for name in "${dirs[@]}"; do
    [ -d "$data/$name" ] || missing+=("$data/$name")
  done
  [ ${#missing[@]} = 0 ] || mkdir -p -- "${missing[@]}" || return 1
  touch "$data/$learner_folder_copied" || return 1
  while IFS= read -r name; do
    [ -z "$name" ] || copied[$name]=1
  done <"$data/$learner_folder_copied"
  while IFS= read -r name; do
    [ -z "${is_own[$name]:-}" ] || continue
    [ -z "${copied[$name]:-}" ] || continue
    [ -e "$data/$name" ] || [ -L "$data/$name" ] || learner_folder_put "$demo/$name" "$data/$name" || return 1
    echo "$name" >>"$data/$learner_folder_copied" || return 1
  done < <(cd "$demo" && find . -type f -printf '%P\n')
  wait $!
}

# A personal file in User/: the data folder has been used by this run.sh.
learner_folder_has_personal() {  # DATA
  [ -n "$(find "$1/User" -maxdepth 1 -type f -name '*.dat' -print -quit 2>/dev/null)" ]
}

# The learner's files of OLD, the folder an older run.sh ran the program
# in: every file that is neither the program's own, nor the same as the
# pristine demo's or the build's developer settings, nor the lock or a
# working file of Temp/ (a start by hand leaves those). Sets
# learner_migrated to their names, one a line.
learner_folder_migrate() {  # BUILD DATA OLD
  local build=$1 data=$2 old=$3 name demo=$1/data/demo/pristine
  local -A own=()
  learner_migrated=
  [ -d "$old" ] || return 0
  learner_folder_own_read own "$build"
  while IFS= read -r -d '' name; do
    case $name in Qiv.lock | "$learner_folder_lock" | Temp/*) continue ;; esac
    [ -z "${own[$name]:-}" ] || continue
    [ -e "$demo/$name" ] && cmp -s "$old/$name" "$demo/$name" && continue
    [ "$name" = "$learner_folder_dev" ] && cmp -s "$old/$name" "$build/program/$name" && continue
    learner_folder_put "$old/$name" "$data/$name" || return 1
    learner_migrated+=$name$'\n'
  done < <(cd "$old" && find . -type f -printf '%P\0')
  wait $!
}

# A folder of this user's own that no one else can write in or replace: a
# real folder (not a link), the user's, mode 700.
learner_folder_private() {  # FOLDER
  [ -d "$1" ] && [ ! -L "$1" ] && [ -O "$1" ] && [ "$(stat -c %a "$1")" = 700 ]
}

# Whether others can move or replace what is made in FOLDER: they can
# write in it and it is not sticky.
learner_folder_open_to_others() {  # FOLDER
  local mode
  mode=$(stat -L -c %A "$1") || return 0
  [[ ${mode:5:1} = w || ${mode:8:1} = w ]] && [[ ${mode:9:1} != [tT] ]]
}

# FOLDER's path in the program's own coding (GB2312), as the program
# reads it, and a line end: empty, and false, when it holds a character that
# coding has not or a "\" (the program's own separator).
learner_folder_coded() {  # FOLDER
  case $1 in *\\*) return 1 ;; esac
  iconv -f UTF-8 -t GB2312 <<<"$1" 2>/dev/null
}

# Whether the program takes FOLDER as its own folder.
learner_folder_usable() {  # FOLDER
  local coded
  coded=$(learner_folder_coded "$1") || return 1
  # Its length in bytes, not in the characters of the learner's locale.
  local LC_ALL=C
  [ "${#coded}" -le "$learner_folder_max" ]
}

# The short folder of DATA: ${QIV_SHORT_DIR:-BASE/orvanta-<uid>-<hash of
# DATA>}, BASE being $XDG_RUNTIME_DIR when it is private and leaves the
# program's path short enough, else /tmp. One data folder, one short folder.
learner_folder_short_path() {  # DATA
  local name base=${XDG_RUNTIME_DIR:-}
  if [ -n "${QIV_SHORT_DIR:-}" ]; then
    echo "$QIV_SHORT_DIR"
    return
  fi
  name=orvanta-$(id -u)-$(printf '%s' "$1" | sha256sum | cut -c1-8)
  if [ "${base#/}" = "$base" ] || ! learner_folder_private "$base" ||
    ! learner_folder_usable "$base/$name/$learner_folder_link"; then
    base=/tmp
  fi
  echo "$base/$name"
}

# SHORT is DATA's short folder and may be used: private, in a folder that
# keeps others from replacing it, and its link (when there) leads to DATA.
learner_folder_short_check() {  # DATA SHORT
  local data=$1 short=$2 link=$2/$learner_folder_link named
  if ! learner_folder_private "$short" || learner_folder_open_to_others "$(dirname "$short")"; then
    learner_folder_fail "$short is not a private folder of yours (a real folder, yours, mode 700, where others cannot replace it): remove it, or set XDG_DATA_HOME to a path of at most $learner_folder_max characters"
    return
  fi
  if [ -L "$link" ]; then
    named=$(readlink "$link")
    [ "$named" = "$data" ] ||
      learner_folder_fail "$short is the short folder of $named, not of $data: remove it, or set QIV_SHORT_DIR to another path"
  elif [ -e "$link" ]; then
    learner_folder_fail "$link is not the link into your folder that run.sh makes: remove $short"
  fi
}

# DATA's short folder made or found, checked, and its link made: what the
# program writes in its folder lands in DATA, its root included.
learner_folder_short() {  # DATA SHORT
  local data=$1 short=$2
  if [ ! -e "$short" ] && [ ! -L "$short" ]; then
    # A test hook: runs between the look at the path and its making, where
    # another user could put a link or a folder of theirs.
    [ -z "${QIV_TEST_SHORT_HOOK:-}" ] || bash -c "$QIV_TEST_SHORT_HOOK" hook "$short"
    # Without -p: anything made at the path meanwhile is left as it is,
    # and the check below refuses it.
    mkdir -m 700 "$short" 2>/dev/null || true
  fi
  learner_folder_short_check "$data" "$short" || return 1
  [ -L "$short/$learner_folder_link" ] || ln -s "$data" "$short/$learner_folder_link" ||
    learner_folder_fail "could not make the link $short/$learner_folder_link into $data"
}

# The data folder: ${XDG_DATA_HOME:-$HOME/.local/share}/orvanta, where a
# relative XDG_DATA_HOME is ignored, as the XDG base directories are
# meant to be read. Sets learner_data.
learner_folder_data() {
  local base=${XDG_DATA_HOME:-}
  if [ -n "$base" ] && [ "${base#/}" = "$base" ]; then
    echo "run: XDG_DATA_HOME=$base is not an absolute path and is ignored"
    base=
  fi
  if [ -z "$base" ]; then
    [ -n "${HOME:-}" ] && [ "${HOME#/}" != "$HOME" ] ||
      { learner_folder_fail "HOME is not set to an absolute path: set it, or XDG_DATA_HOME, to say where your folder goes"; return; }
    base=$HOME/.local/share
  fi
  learner_data=$base/orvanta
}

# Holds DATA's lock on the descriptor learner_lock_fd (a set-up before in
# this shell gives its own up): 0 taken, 1 held by another run, 2 failed.
learner_folder_lock_take() {  # DATA
  if [ -n "${learner_lock_fd:-}" ]; then exec {learner_lock_fd}>&-; fi
  learner_lock_fd=
  { exec {learner_lock_fd}>>"$1/$learner_folder_lock"; } 2>/dev/null || return 2
  flock -n "$learner_lock_fd" || return 1
}

# The folder the run that holds DATA's lock set up, for a second start
# that changes nothing: the program's own refusal raises the running window.
learner_folder_found() {  # DATA
  local data=$1 short
  learner_run=$data
  if ! learner_folder_usable "$data"; then
    short=$(learner_folder_short_path "$data")
    [ -L "$short/$learner_folder_link" ] ||
      { learner_folder_fail "$data is in use by another run, which has not set up $short: stop that run first"; return; }
    learner_folder_short_check "$data" "$short" || return 1
    learner_run=$short/$learner_folder_link
  fi
  [ -f "$learner_run/Qiv" ] ||
    { learner_folder_fail "another run is setting up $data: start again once its program shows"; return; }
  echo "run: another run holds $data/$learner_folder_lock: nothing is changed, the program starts from $learner_run"
}

# OLD, the folder an older run.sh ran the program in, may give its files:
# a real folder of the user's own (the short folder also private), not
# taken before, not the data folder.
learner_folder_old_takes() {  # BUILD DATA OLD [private]
  [ -d "$3" ] && [ ! -L "$3" ] && [ -O "$3" ] && [ "$3" != "$2" ] || return 1
  [ -z "${4:-}" ] || learner_folder_private "$3" || return 1
  [ ! -e "$1/$learner_folder_taken_before" ] || return 1
  ! grep -qxF -- "$3" "$1/$learner_folder_taken" 2>/dev/null
}

# At the first set-up of a data folder without a personal file: the
# learner's files of the folder an older run.sh ran the program in
# (build/program, or /tmp/orvanta-<uid> when that path was too long),
# once for each such folder.
learner_folder_take_old() {  # BUILD DATA
  local build=$1 data=$2 old=$1/program private=
  learner_folder_has_personal "$data" && return 0
  if ! learner_folder_usable "$old"; then
    old=${QIV_OLD_SHORT_DIR:-/tmp/orvanta-$(id -u)}
    private=1
  fi
  learner_folder_old_takes "$build" "$data" "$old" $private || return 0
  learner_folder_migrate "$build" "$data" "$old" || return 1
  echo "$old" >>"$build/$learner_folder_taken" || return 1
  [ -n "$learner_migrated" ] || return 0
  echo "run: took $(printf '%s' "$learner_migrated" | grep -c '') of your files from $old, where the program ran before, into $data"
  printf '%s' "$learner_migrated" | sed 's/^/run:   /'
}

# The whole set-up of a run. Sets learner_run.
learner_folder_setup() {  # BUILD
  local build data short='' error lock=0
  build=$(realpath "$1") || return 1
  learner_folder_data || return 1
  data=$learner_data
  { mkdir -p "$data" && [ -w "$data" ] && [ -x "$data" ]; } 2>/dev/null ||
    { learner_folder_fail "your folder $data cannot be made or written: make it yours, or set XDG_DATA_HOME to another folder"; return; }
  data=$(realpath "$data")
  learner_folder_lock_take "$data" || lock=$?
  case $lock in
    1) learner_folder_found "$data"; return ;;
    2) learner_folder_fail "could not open $data/$learner_folder_lock: make $data yours"; return ;;
  esac
  if ! learner_folder_usable "$data"; then
    short=$(learner_folder_short_path "$data")
    learner_folder_short "$data" "$short" || return 1
  fi
  learner_folder_take_old "$build" "$data" || return 1
  error=$(learner_folder_refresh "$build" "$data" 2>&1) ||
    { learner_folder_fail "could not bring $data up to date from the build: ${error%%$'\n'*}"; return; }
  learner_run=$data
  [ -n "$short" ] || return 0
  learner_run=$short/$learner_folder_link
  if learner_folder_coded "$data" >/dev/null; then
    echo "run: your folder $data is longer than $learner_folder_max characters;"
  else
    echo "run: your folder $data holds a character the program's coding (GB2312) has not;"
  fi
  echo "run: the program starts from $learner_run, a link into it in your private folder $short"
}

learner_folder_copy() {  # BUILD DEST
  local build=$1 dest=$2 name own=()
  [ "${dest#/}" != "$dest" ] || dest=$PWD/$dest
  rm -rf "$dest"
  mkdir -p "$dest"
  cp -a "$build/data/demo/pristine/." "$dest/" || return 1
  while IFS= read -r name; do
    [ -z "$name" ] || own+=("$name")
  done < <(learner_folder_own "$build")
  [ ${#own[@]} = 0 ] || (cd "$build/program" && cp -p --parents -- "${own[@]}" "$dest/")
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  "$@"
fi
