# The learner's own program folder, kept outside the build tree and across
# reboots, and brought up to date from a build by one rule: the program's
# own files (the build's list of them, program_files.txt) are replaced where
# the build's differ; every other file is the learner's and is never
# overwritten; a file of the build not there yet is copied once. Sourced by
# run.sh and the tests; `bash learner_folder.sh FUNCTION ARGUMENT...` runs
# one function.
#
#   learner_folder_run BUILD           the set-up, then the program started in the data folder
#   learner_folder_setup BUILD         the set-up alone; leaves the shell in the data folder
#   learner_folder_refresh BUILD DATA  the rule above
#   learner_folder_take_old BUILD DATA the learner's files of an older run.sh's folder
#   learner_folder_copy BUILD DEST     a fresh program folder as the build made it, pristine demo
#
# A build tree holds the program folder (program/), the list of its own
# files (program_files.txt) and the demo generator's pristine files
# (data/demo/pristine/), which are the learner's to change: the names are
# the ones the top CMakeLists.txt gives them.
#
# Nothing is trusted that another user could make or replace. One walk
# (learner_folder_walk) applies the trust rule of scripts/README.md to
# every folder and link of the data folder's path as given and of each
# link's target, from / down; the folder is then entered by its real path
# and found from inside to be the one the walk looked at. Every later name
# is taken relative to it (Qiv runs as ./Qiv) or to that checked real
# path; a working copy is made afresh, never written where a name already
# stands; a dot file or a folder of the program's that is a link is
# refused, and so is a lock another user's process holds.
#
# Every refusal is one line on standard error beginning "run: " and a status
# of 1, with nothing written outside the learner's own folder.

# The program takes a folder whose path is at most this long as it is; a
# longer one it is told of (QIV_PROGRAM_FOLDER) and shows under its short
# name Q:\.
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
# held on by the program it starts and by nothing else; the program's own
# lock, held for the program's life, which says a program runs there; the
# X server's key while run.sh runs the program on an X server of its own.
learner_folder_lock=.run.lock
learner_folder_program_lock=Qiv.lock
learner_folder_auth=.run.xauth
# The list of an old folder's files while they are taken (NUL-separated).
learner_folder_list=.run.list

# How long a second run waits for a set-up of the same folder to end in a
# running program, in seconds.
learner_folder_wait=60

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

# Each NAME's size, time and kind in FOLDER, "SIZE TIME KIND" in the
# associative array named ARRAY (none for a file not there; KIND "-" for a
# regular file), from one stat: a copy made by learner_folder_put keeps its
# source's size and time, so those settle most files' sameness without
# reading them.
learner_folder_stamps() {  # ARRAY FOLDER NAME...
  local -n learner_stamps=$1
  local folder=$2 size time mode name looked paths=()
  shift 2
  for name; do paths+=("$folder/$name"); done
  [ ${#paths[@]} -gt 0 ] || return 0
  # A file not there yet has no line.
  looked=$(stat -c '%s %.9Y %A %n' -- "${paths[@]}" 2>/dev/null) || true
  [ -n "$looked" ] || return 0
  while read -r size time mode name; do
    learner_stamps[${name#"$folder/"}]="$size $time ${mode:0:1}"
  done <<<"$looked"
}

# Copies a file whole under a working name made afresh (whatever stands
# at that name is removed before the copy opens it): a stop half-way
# leaves the old one, never a part, and a link standing at either name is
# replaced, never written through. The copy is the user's, with the
# source's mode and times.
learner_folder_put() {  # FROM TO
  cp --remove-destination --preserve=mode,timestamps -- "$1" "$2.new" && mv -fT -- "$2.new" "$2"
}

# The folders the program's own files and the demo's lie in, every parent
# among them, each after its parent: the names in the array named ARRAY.
learner_folder_dirs() {  # ARRAY BUILD
  local -n learner_dirs=$1
  local name path list names=()
  local -A seen=()
  learner_dirs=()
  list=$(learner_folder_own "$2" && cd "$2/data/demo/pristine" && find . -mindepth 1 -type d -printf '%P/x\n') || return 1
  [ -z "$list" ] || mapfile -t names <<<"$list"
  for name in "${names[@]}"; do
    path=
    while [ "${name#*/}" != "$name" ]; do
      path+=${path:+/}${name%%/*}
      name=${name#*/}
      [ -n "${seen[$path]:-}" ] || { seen[$path]=1; learner_dirs+=("$path"); }
    done
  done
}

# Each NAME in FOLDER is missing or a real folder, by one stat: a link or a
# file where the program keeps a folder is refused, naming it.
learner_folder_dirs_check() {  # FOLDER NAME...
  local folder=$1 kind name looked paths=()
  shift
  for name; do paths+=("$folder/$name"); done
  [ ${#paths[@]} -gt 0 ] || return 0
  # A folder not there yet has no line.
  looked=$(stat -c '%F|%n' -- "${paths[@]}" 2>/dev/null) || true
  [ -n "$looked" ] || return 0
  while IFS='|' read -r kind name; do
    [ "$kind" = directory ] ||
      { echo "${name#"$folder/"} is a $kind, not a folder: the program keeps its own folder there; move it away"; return 1; }
  done <<<"$looked"
}

# The learner's copy TO of the build's FROM, whose stamp (learner_folder_stamps)
# KEPT differs from the build's, holds the build's bytes all the same (a
# new build wrote the file again): it takes the build's time, so that the
# stamps settle it from then on.
learner_folder_same() {  # FROM TO KEPT
  [[ $3 = *" -" ]] && cmp -s -- "$1" "$2" && touch -m -r "$1" -- "$2"
}

# The rule above. Its failures are told by the tools on standard error.
# A set-up with nothing to bring runs a handful of processes, whatever the
# number of files: the lists are read once and the files' sizes and times
# taken by one stat for each folder.
learner_folder_refresh() {  # BUILD DATA
  local build=$1 data=$2 name list demo=$1/data/demo/pristine own=() there=() dirs=() missing=() names=()
  local -A built=() kept=() is_own=() copied=()
  [ -f "$build/program_files.txt" ] || { echo "$build/program_files.txt is missing: the build is not complete" >&2; return 1; }
  [ -d "$demo" ] || { echo "$demo is missing: the build is not complete" >&2; return 1; }
  learner_folder_dirs dirs "$build" || { echo "could not list the folders of $build's program and demo" >&2; return 1; }
  learner_folder_dirs_check "$data" "${dirs[@]}" >&2 || return 1
  for name in "${dirs[@]}"; do
    [ -d "$data/$name" ] || missing+=("$data/$name")
  done
  [ ${#missing[@]} = 0 ] || mkdir -- "${missing[@]}" || return 1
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
    [ "${built[$name]:-}" = "${kept[$name]:-none}" ] || learner_folder_same "$build/program/$name" "$data/$name" \
      "${kept[$name]:-}" || learner_folder_put "$build/program/$name" "$data/$name" || return 1
  done
  if [ -f "$data/$learner_folder_dev" ] && [ ! -L "$data/$learner_folder_dev" ] &&
    cmp -s "$build/program/$learner_folder_dev" "$data/$learner_folder_dev"; then
    rm -f "$data/$learner_folder_dev" || return 1
  fi
  [ -e "$data/$learner_folder_copied" ] || [ -L "$data/$learner_folder_copied" ] ||
    : >"$data/$learner_folder_copied" || return 1
  while IFS= read -r name; do
    [ -z "$name" ] || copied[$name]=1
  done <"$data/$learner_folder_copied"
  list=$(cd "$demo" && find . -type f -printf '%P\n') || { echo "could not list the demo's files in $demo" >&2; return 1; }
  [ -z "$list" ] || mapfile -t names <<<"$list"
  for name in "${names[@]}"; do
    [ -z "${is_own[$name]:-}" ] || continue
    [ -z "${copied[$name]:-}" ] || continue
    [ -e "$data/$name" ] || [ -L "$data/$name" ] || learner_folder_put "$demo/$name" "$data/$name" || return 1
    echo "$name" >>"$data/$learner_folder_copied" || return 1
  done
}

# A personal file in User/ (a regular file, not a link): the data folder
# has been used by this run.sh.
learner_folder_has_personal() {  # DATA
  local file
  for file in "$1"/User/*.dat; do
    [ ! -f "$file" ] || [ -L "$file" ] || return 0
  done
  return 1
}

# The current folder is OLD itself, a real folder of the user's own (mode
# 700 when PRIVATE is given), looked at from inside: no name another user
# could swap stands between the look and the reading. Owner, mode and path
# come from one look; the cheaper looks before it (the path the shell
# worked out, the owner) settle most folders that are not.
learner_folder_old_here() {  # OLD [private]
  [ "$PWD" = "$1" ] && [ -O . ] && learner_folder_here_look || return 1
  [ "$learner_here_path" = "$1" ] && [ "$learner_here_uid" = "$EUID" ] && { [ -z "${2:-}" ] || [ "$learner_here_mode" = 700 ]; }
}

# DATA/NAME, made where missing, is a real folder inside the real path
# DATA: a folder of the learner's that leads elsewhere is not written
# through, and what is made is made inside a folder found to be DATA's.
learner_folder_dir_make() {  # DATA NAME
  local path=$1/$2
  while [ ! -e "$path" ] && [ ! -L "$path" ]; do path=${path%/*}; done
  [ "$(cd -P -- "$path" 2>/dev/null && pwd -P)" = "$path" ] ||
    { echo "$path is not a folder of $1's own" >&2; return 1; }
  mkdir -p -- "$1/$2"
}

# The learner's files of OLD, the current folder, which an older run.sh ran
# the program in: every file that is neither the program's own, nor the
# same as the pristine demo's or the build's developer settings, nor the
# lock or a working file of Temp/ (a start by hand leaves those), copied
# into DATA (a real path) as the user's own. Prints their names, one a line.
learner_folder_migrate() {  # BUILD DATA
  local build=$1 data=$2 name demo=$1/data/demo/pristine list=$2/$learner_folder_list error names=()
  local -A own=()
  learner_folder_own_read own "$build"
  rm -f -- "$list" && error=$(find . -type f -printf '%P\0' 2>&1 >"$list") ||
    { rm -f -- "$list"; learner_folder_fail "could not list your files in $PWD, where the program ran before: ${error%%$'\n'*}"; return; }
  mapfile -t -d '' names <"$list" && rm -f -- "$list" || return 1
  for name in "${names[@]}"; do
    case $name in "$learner_folder_program_lock" | "$learner_folder_lock" | Temp/*) continue ;; esac
    [ -z "${own[$name]:-}" ] || continue
    [ -e "$demo/$name" ] && cmp -s "$name" "$demo/$name" && continue
    [ "$name" = "$learner_folder_dev" ] && cmp -s "$name" "$build/program/$name" && continue
    [ "${name%/*}" = "$name" ] || learner_folder_dir_make "$data" "${name%/*}" || return 1
    learner_folder_put "$name" "$data/$name" || return 1
    echo "$name"
  done
}

# OLD, the folder an older run.sh ran the program in, may give its files:
# not the data folder, not taken before.
learner_folder_old_new() {  # BUILD DATA OLD
  [ "$3" != "$2" ] && [ ! -e "$1/$learner_folder_taken_before" ] &&
    { [ ! -e "$1/$learner_folder_taken" ] || ! grep -qxF -- "$3" "$1/$learner_folder_taken"; }
}

# At the first set-up of a data folder without a personal file: the
# learner's files of the folder an older run.sh ran the program in
# (build/program, or /tmp/orvanta-<uid>, private, when that path was too
# long), once for each such folder. DATA is the data folder's real path.
learner_folder_take_old() {  # BUILD DATA
  local build=$1 data=$2 old=$1/program private='' migrated
  learner_folder_has_personal "$data" && return 0
  if ! learner_folder_usable "$old"; then
    old=${QIV_OLD_SHORT_DIR:-/tmp/orvanta-$EUID}
    private=1
  fi
  learner_folder_old_new "$build" "$data" "$old" || return 0
  # Looked at and read from inside: status 3 when it is not the user's own.
  migrated=$(cd -P -- "$old" 2>/dev/null && learner_folder_old_here "$old" $private || exit 3
    learner_folder_migrate "$build" "$data") || { [ $? = 3 ] && return 0; return 1; }
  echo "$old" >>"$build/$learner_folder_taken" || return 1
  [ -n "$migrated" ] || return 0
  echo "run: took $(grep -c '' <<<"$migrated") of your files from $old, where the program ran before, into $data"
  sed 's/^/run:   /' <<<"$migrated"
}

# FOLDER's path in the program's own coding (GB2312), as the program
# reads it, and a line end: empty, and false, when it holds a character that
# coding has not or a "\" (the program's own separator).
learner_folder_coded() {  # FOLDER
  case $1 in *\\*) return 1 ;; esac
  iconv -f UTF-8 -t GB2312 <<<"$1" 2>/dev/null
}

# Whether the program takes FOLDER as its own folder as it is. Its length
# is counted in bytes, not in the characters of the learner's locale; a
# path of printable ASCII alone is its own coding.
learner_folder_usable() {  # FOLDER
  local coded=$1 LC_ALL=C
  [[ $coded =~ ^[[:print:]]*$ ]] && [[ $coded != *\\* ]] || coded=$(learner_folder_coded "$1") || return 1
  [ "${#coded}" -le "$learner_folder_max" ]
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

# One look at the current folder from inside, through the process's own
# link to it: its owner, its mode (octal) and its real path as the system
# holds it (never worked out again from names), into learner_here_uid,
# learner_here_mode and learner_here_path.
learner_folder_here_look() {
  local looked looks=()
  looked=$(QUOTING_STYLE=literal stat -c '%u %a %N' /proc/self/cwd/. /proc/self/cwd 2>/dev/null) || return 1
  mapfile -t looks <<<"$looked"
  [ ${#looks[@]} = 2 ] && [[ ${looks[1]} = *" -> /"* ]] || return 1
  read -r learner_here_uid learner_here_mode _ <<<"${looks[0]}"
  learner_here_path=${looks[1]#* -> }
}

# The user's own private group, as user private groups give it (the
# user's primary group, of the user's name, with no other member, nor
# another user's primary group), into learner_private_gid ("-" when there
# is none): a folder of that group may be group-writable. Looked up once,
# and only when a group-writable folder is met.
learner_folder_private_group() {
  local user gid entry name members others
  [ -z "${learner_private_gid:-}" ] || return 0
  learner_private_gid=-
  user=$(id -un) && gid=$(id -g) && entry=$(getent group "$gid") || return 0
  IFS=: read -r name _ _ members <<<"$entry"
  [ "$name" = "$user" ] && { [ -z "$members" ] || [ "$members" = "$user" ]; } || return 0
  others=$(getent passwd | awk -F: -v gid="$gid" -v user="$user" '$4 == gid && $1 != user') || return 0
  [ -n "$others" ] || learner_private_gid=$gid
}

# The rule for a folder of the data folder's path, of owner UID, group
# GID and octal MODE: owned by the user or root and written by neither
# group nor others, except that a sticky folder of root's may be, and a
# folder of the user's private group may be written by that group. The
# data folder itself (OWN given) is the user's, with no sticky exception.
# Who else may change it into learner_fault: "owner", "others" or "group",
# the group's name then in learner_group.
learner_folder_rule() {  # UID GID MODE [own]
  local uid=$1 gid=$2 mode=$((8#$3))
  learner_fault='' learner_group=''
  if [ "$uid" != "$EUID" ]; then
    learner_fault=owner
    [ -z "${4:-}" ] && [ "$uid" = 0 ] || return 1
    learner_fault=
  fi
  [ -n "${4:-}" ] || [ "$uid" != 0 ] || [ $((mode & 01000)) = 0 ] || return 0
  if [ $((mode & 2)) != 0 ]; then
    learner_fault=others
  elif [ $((mode & 020)) != 0 ]; then
    learner_folder_private_group
    [ "$gid" != "$learner_private_gid" ] || return 0
    learner_fault=group
    learner_group=$(getent group "$gid") && learner_group=${learner_group%%:*} || learner_group=$gid
  else
    return 0
  fi
  return 1
}

# The names of the path PATH into the array named ARRAY, "" and "." left
# out.
learner_folder_names() {  # ARRAY PATH
  local -n learner_names=$1
  local name parts=()
  learner_names=()
  IFS=/ read -r -a parts <<<"$2"
  for name in "${parts[@]}"; do
    [ -z "$name" ] || [ "$name" = . ] || learner_names+=("$name")
  done
}

# The one walk of the trust rule over the data folder's path PATH as
# given, from / down. Each folder and link is looked at once (one stat for
# the names up to the next link, "..", or missing folder); a link is
# followed only when the user or root owns it (it stands in a folder that
# passed) and its target walked the same way, from / or from the link's
# folder; a missing folder is made (mode 700) in one that passed and then
# looked at. Only a folder that passed is looked into, so that no name
# the walk has looked at can change but by the user or root. Sets
# learner_walk_path (the real path) and learner_walk_key (the data
# folder's device and inode); on a refusal, learner_fault what follows
# "your folder " in its line and learner_way the way out.
learner_folder_walk() {  # PATH
  local real='' name kind uid gid mode key path looked target at error links=0 made=''
  local todo=() more=() paths=() looks=()
  learner_way="set XDG_DATA_HOME to another folder"
  [[ $1 != *$'\n'* ]] || { learner_fault="$1 holds a line end"; return 1; }
  learner_folder_names todo "$1"
  looked=$(stat -c '%u|%g|%a|%d %i' -- /) && IFS='|' read -r uid gid mode learner_walk_key <<<"$looked" ||
    { learner_fault="$1 cannot be checked: / cannot be looked at"; return 1; }
  learner_folder_rule "$uid" "$gid" "$mode" ||
    { learner_fault="$1 is in / (owner $uid, mode $mode), which another user may change"; learner_way="ask the machine's administrator"; return 1; }
  while [ ${#todo[@]} -gt 0 ]; do
    if [ "${todo[0]}" = .. ]; then
      real=${real%/*}
      todo=("${todo[@]:1}")
      continue
    fi
    paths=()
    path=$real
    for name in "${todo[@]}"; do
      [ "$name" != .. ] || break
      path+=/$name
      paths+=("$path")
    done
    looked=$(stat -c '%F|%u|%g|%a|%d %i|%n' -- "${paths[@]}" 2>/dev/null) || true
    looks=()
    [ -z "$looked" ] || mapfile -t looks <<<"$looked"
    for at in "${!paths[@]}"; do
      path=${paths[at]}
      if [ "$at" -ge ${#looks[@]} ]; then
        # Missing: made in the folder that passed, and looked at.
        [ "$made" != "$path" ] || { learner_fault="$1 cannot be made in ${real:-/}: $path is not there once made"; return 1; }
        made=$path
        error=$(mkdir -m 700 -- "$path" 2>&1) || [ -e "$path" ] || [ -L "$path" ] || {
          learner_fault="$1 cannot be made in ${real:-/} (${error##*: })"
          learner_way="set XDG_DATA_HOME to a folder of yours"
          return 1
        }
        break
      fi
      IFS='|' read -r kind uid gid mode key name <<<"${looks[at]}"
      [ "$name" = "$path" ] || { learner_fault="$1 cannot be looked at: $path gave \"$name\""; return 1; }
      if [ "$kind" = "symbolic link" ]; then
        [ "$uid" = "$EUID" ] || [ "$uid" = 0 ] ||
          { learner_fault="$1 goes through $path, a link of another user's (uid $uid)"; learner_way="set XDG_DATA_HOME to a folder in a place only you and root can change"; return 1; }
        links=$((links + 1))
        [ "$links" -le 40 ] ||
          { learner_fault="$1 goes through a loop of links (at $path)"; learner_way="mend the links, or set XDG_DATA_HOME to another folder"; return 1; }
        target=$(readlink -- "$path" && echo x) && target=${target%$'\n'x} && [[ $target != *$'\n'* ]] ||
          { learner_fault="$1 goes through $path, a link whose target cannot be read"; return 1; }
        learner_folder_names more "$target"
        todo=("${more[@]}" "${todo[@]:at+1}")
        [ "${target#/}" = "$target" ] || real=''
        continue 2
      fi
      [ "$kind" = directory ] || {
        learner_fault="$1 goes through $path, which is a $kind, not a folder"
        [ ${#todo[@]} != $((at + 1)) ] || learner_fault="$1 is $path, a $kind, not a folder"
        learner_way="move it away, or set XDG_DATA_HOME to another folder"
        return 1
      }
      if [ ${#todo[@]} = $((at + 1)) ]; then
        learner_folder_rule "$uid" "$gid" "$mode" own || {
          case $learner_fault in
            owner) learner_fault="$path belongs to another user (uid $uid)" learner_way="set XDG_DATA_HOME to a folder of your own" ;;
            others) learner_fault="$path may be written by others (mode $mode)" ;;
            group) learner_fault="$path may be written by its group $learner_group (mode $mode), not yours alone" ;;
          esac
          [ "$uid" != "$EUID" ] || learner_way="chmod go-w it, or set XDG_DATA_HOME to another folder"
          return 1
        }
      else
        learner_folder_rule "$uid" "$gid" "$mode" || {
          learner_fault="(owner $uid${learner_group:+, group $learner_group}, mode $mode), which another user may change"
          if [ ${#looks[@]} = ${#todo[@]} ]; then learner_fault="$1 is in $path $learner_fault"; else learner_fault="$1 would be made in $path $learner_fault"; fi
          learner_way="set XDG_DATA_HOME to a folder in a place only you and root can change"
          [ "$uid" != "$EUID" ] || learner_way="chmod go-w $path, or ${learner_way}"
          return 1
        }
      fi
      real=$path
      learner_walk_key=$key
    done
    todo=("${todo[@]:${#looks[@]}}")
  done
  learner_walk_path=${real:-/}
}

# Enters the data folder DATA, as given, once the walk has passed it and
# every folder and link above it (and made what was missing): by its real
# path, then checked from inside to be the folder the walk looked at.
# Sets learner_data to its real path; every later name is relative to it.
learner_folder_enter() {  # DATA
  local looked
  learner_folder_walk "$1" || { learner_folder_fail "your folder $learner_fault: $learner_way"; return; }
  cd -P -- "$learner_walk_path" 2>/dev/null && looked=$(stat -c '%d %i|%a' .) && [ "${looked%|*}" = "$learner_walk_key" ] ||
    { learner_folder_fail "your folder $learner_walk_path changed while it was checked: start again"; return; }
  learner_data=$learner_walk_path
  [ -w . ] ||
    { learner_folder_fail "your folder $learner_data cannot be written (mode ${looked#*|}): chmod u+w it, or set XDG_DATA_HOME to another folder"; return; }
}

# The names the set-up and run.sh open in the current folder, each missing
# or a regular file of the user's, by one look: a link there, or another
# user's file, is refused, naming it. A lock file no one else is to open
# is made 600 where it was not.
learner_folder_dots_check() {
  local looked kind uid mode name looks=()
  looked=$(stat -c '%F|%u|%a|%n' -- "$learner_folder_lock" "$learner_folder_copied" "$learner_folder_program_lock" \
    "$learner_folder_auth" "$learner_folder_list" 2>/dev/null) || true
  [ -z "$looked" ] || mapfile -t looks <<<"$looked"
  for looked in "${looks[@]}"; do
    IFS='|' read -r kind uid mode name <<<"$looked"
    [ "$kind" = "regular file" ] || [ "$kind" = "regular empty file" ] ||
      { learner_folder_fail "$learner_data/$name is a $kind, not a file run.sh made: remove it"; return; }
    [ "$uid" = "$EUID" ] ||
      { learner_folder_fail "$learner_data/$name belongs to another user (uid $uid), not to you: remove it"; return; }
    case $name in "$learner_folder_lock" | "$learner_folder_program_lock") ;; *) continue ;; esac
    [ "$mode" = 600 ] || chmod 600 -- "$name" ||
      { learner_folder_fail "could not make $learner_data/$name yours alone (chmod 600)"; return; }
  done
}

# The process holding a lock of KIND (POSIX, as the program takes its
# own; FLOCK, as the set-up takes its own) on FILE of the current folder,
# from /proc/locks, into learner_holder and its owner (the owner of
# /proc/PID) into learner_holder_uid: false, and both empty, when none.
learner_folder_holder() {  # KIND FILE
  local key kind pid where locks
  learner_holder='' learner_holder_uid=''
  key=$(stat -c '%Hd %Ld %i' -- "$2" 2>/dev/null) || return 1
  # shellcheck disable=SC2086
  printf -v key '%02x:%02x:%s' $key
  # Read whole by one read of cat's: the shell's own reads seek back after
  # each line, and a list that changes meanwhile then loses lines.
  locks=$(cat /proc/locks) || return 1
  while read -r _ kind _ _ pid where _; do
    [ "$kind" = "$1" ] && [ "$where" = "$key" ] || continue
    learner_holder=$pid
    learner_holder_uid=$(stat -c %u "/proc/$pid" 2>/dev/null) || learner_holder_uid=
    return 0
  done <<<"$locks"
  return 1
}

# The process that holds the program's own lock in the current folder,
# into learner_running: false, and empty, when none. A lock of another
# user's process is said in one line, status 2: it is no program of the
# learner's, and no one else is to decide whether it starts.
learner_folder_program_holder() {
  learner_running=
  learner_folder_holder POSIX "$learner_folder_program_lock" || return 1
  learner_folder_foreign "$learner_folder_program_lock" || return 2
  learner_running=$learner_holder
}

# The lock FILE's holder (learner_folder_holder) is the user's, or no one
# that can be told (gone meanwhile); another user's is refused in one line.
learner_folder_foreign() {  # FILE
  [ -z "$learner_holder_uid" ] || [ "$learner_holder_uid" = "$EUID" ] ||
    learner_folder_fail "$learner_data/$1 is locked by another user's process (process $learner_holder, uid $learner_holder_uid): remove $1 and start again (the one made then is yours alone)"
}

# Holds the current folder's set-up lock on the descriptor learner_lock_fd
# (a set-up before in this shell gives its own up), the file made for the
# user alone: 0 taken, 1 held by another run, 2 failed.
learner_folder_lock_take() {
  local mask
  if [ -n "${learner_lock_fd:-}" ]; then exec {learner_lock_fd}>&-; fi
  learner_lock_fd=
  mask=$(umask)
  umask 077
  { exec {learner_lock_fd}>>"$learner_folder_lock"; } 2>/dev/null || { umask "$mask"; return 2; }
  umask "$mask"
  flock -n "$learner_lock_fd" || return 1
}

# Another run holds the set-up lock: waits, a minute at most, until its
# program holds the program's lock (learner_running then names it) or the
# lock is free (then this run holds it). A lock another user's process
# holds is refused at once.
learner_folder_lock_wait() {
  local until=$((SECONDS + learner_folder_wait)) found
  while [ "$SECONDS" -le "$until" ]; do
    found=0
    learner_folder_program_holder || found=$?
    case $found in 0) return 0 ;; 2) return 1 ;; esac
    flock -n "$learner_lock_fd" && return 0
    if learner_folder_holder FLOCK "$learner_folder_lock"; then learner_folder_foreign "$learner_folder_lock" || return 1; fi
    sleep 0.1
  done
  learner_running=
  learner_folder_fail "another run is still setting up $learner_data: start again once its program shows"
}

# The whole set-up of a run, left in the data folder. Sets learner_data (its
# real path), learner_lock_fd and learner_running, the process of a program
# that already runs there (nothing is then changed), else empty.
learner_folder_setup() {  # BUILD
  local build error lock=0
  build=$(realpath "$1") || return 1
  learner_running=
  learner_folder_data || return 1
  learner_folder_enter "$learner_data" || return 1
  learner_folder_dots_check || return 1
  learner_folder_lock_take || lock=$?
  case $lock in
    1) learner_folder_lock_wait || return 1 ;;
    2)
      error=$({ : >>"$learner_folder_lock"; } 2>&1) || true
      learner_folder_fail "could not open $learner_data/$learner_folder_lock (${error##*: })"
      return
      ;;
  esac
  if [ -z "$learner_running" ]; then
    learner_folder_program_holder || [ $? = 1 ] || return 1
  fi
  [ -z "$learner_running" ] || return 0
  learner_folder_take_old "$build" "$learner_data" || return 1
  error=$(learner_folder_refresh "$build" . 2>&1) ||
    { learner_folder_fail "could not bring $learner_data up to date from the build: ${error%%$'\n'*}"; return; }
  learner_folder_usable "$learner_data" && return 0
  if learner_folder_coded "$learner_data" >/dev/null; then
    echo "run: your folder $learner_data is longer than the program's $learner_folder_max characters: the program shows it as Q:\\"
  elif [[ $learner_data = *\\* ]]; then
    echo "run: your folder $learner_data holds a \\, the program's own separator of folders: the program shows it as Q:\\"
  else
    echo "run: your folder $learner_data holds a character the program's coding (GB2312) has not: the program shows it as Q:\\"
  fi
}

# Ends run.sh's X server PID and removes its key.
learner_folder_xvfb_stop() {  # PID
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  rm -f -- "$learner_folder_auth"
}

# Qiv of the data folder (the current folder, set up) run on an X server of
# run.sh's own, which never holds the lock; the server ends with the
# program, whose status is returned. Its key lies in the data folder, made
# for the user alone before xauth writes it.
learner_folder_xvfb_run() {
  local cookie number='' xvfb status=0 mask
  mask=$(umask)
  cookie=$(mcookie) && rm -f -- "$learner_folder_auth" && umask 077 && : >"$learner_folder_auth" && umask "$mask" &&
    xauth -q -f "$learner_folder_auth" add :0 . "$cookie" ||
    { umask "$mask"; learner_folder_fail "could not make the X server's key $learner_data/$learner_folder_auth"; return; }
  # Its display's number comes on its standard output once it takes
  # connections. In a session of its own, a Ctrl+C in the terminal does
  # not reach it: the program ends first, by its own close, and then the
  # server. It ends with this shell however the shell ends (a TERM from
  # the system when the shell is gone, kill -9 included), so no X server
  # of a run outlives it.
  coproc learner_xvfb {
    exec setsid setpriv --pdeathsig TERM -- Xvfb -displayfd 1 -auth "$learner_folder_auth" -screen 0 1024x768x24 -nolisten tcp {learner_lock_fd}>&- 2>/dev/null
  }
  xvfb=$learner_xvfb_PID
  read -r -t 15 number <&"${learner_xvfb[0]:-0}" || true
  if ! [[ $number =~ ^[0-9]+$ ]] || ! xauth -q -f "$learner_folder_auth" add ":$number" . "$cookie"; then
    learner_folder_xvfb_stop "$xvfb"
    learner_folder_fail "the X server (Xvfb) did not start: run on a display, or see that Xvfb runs"
    return
  fi
  echo "run: no display found; the program runs invisibly on an X server of its own (display :$number, 1024x768)"
  echo "run: press Ctrl+C here to stop it"
  # Run by its name in the checked folder, never looked up again by
  # path; Ctrl+C left to it (a program started in the background would
  # ignore it), and what reaches this shell passed on: the program takes
  # either as a close of its window.
  (
    trap - INT
    XAUTHORITY=$learner_data/$learner_folder_auth DISPLAY=:$number exec ./Qiv
  ) &
  learner_program=$!
  exec {learner_lock_fd}>&-
  learner_lock_fd=
  trap 'kill -INT "$learner_program" 2>/dev/null' INT
  trap 'kill -TERM "$learner_program" 2>/dev/null' TERM
  trap 'kill -HUP "$learner_program" 2>/dev/null' HUP
  while kill -0 "$learner_program" 2>/dev/null; do
    status=0
    wait "$learner_program" || status=$?
  done
  trap - INT TERM HUP
  learner_folder_xvfb_stop "$xvfb"
  return "$status"
}

# The set-up, then Qiv of the data folder started there (./Qiv, the checked
# folder being the current one), told the folder's checked real path when
# it cannot take that path as it is. Without a display a program already
# running there is left alone; with one, the new start's refusal raises
# the running window.
learner_folder_run() {  # BUILD
  learner_folder_setup "$1" || return 1
  [ "${QIV_RUN_SETUP_ONLY:-0}" != 1 ] || return 0
  if learner_folder_usable "$learner_data"; then
    unset QIV_PROGRAM_FOLDER
  else
    export QIV_PROGRAM_FOLDER=$learner_data
  fi
  if [ -n "$learner_running" ]; then
    exec {learner_lock_fd}>&-
    learner_lock_fd=
    if [ -z "${DISPLAY:-}" ]; then
      echo "run: the program already runs in $learner_data (process $learner_running), with no display here: nothing is started"
      return 0
    fi
  fi
  [ -z "${DISPLAY:-}" ] || exec ./Qiv
  learner_folder_xvfb_run
}

# A fresh program folder at DEST, as the build made it: DEST may be missing,
# an empty folder or a program folder (one with Qiv), which is replaced.
learner_folder_copy() {  # BUILD DEST
  local build=$1 dest=$2
  local -A own=()
  [ -n "$dest" ] || { learner_folder_fail "learner_folder_copy needs a destination"; return; }
  [ "${dest#/}" != "$dest" ] || dest=$PWD/$dest
  if [ -e "$dest" ] || [ -L "$dest" ]; then
    [ -f "$dest/Qiv" ] || { [ -d "$dest" ] && [ ! -L "$dest" ] && [ -z "$(ls -A -- "$dest")" ]; } ||
      { learner_folder_fail "$dest is not a program folder (no Qiv in it): it is left as it is"; return; }
    rm -rf -- "$dest" || return 1
  fi
  mkdir -p -- "$dest" || return 1
  cp -a "$build/data/demo/pristine/." "$dest/" || return 1
  learner_folder_own_read own "$build"
  [ ${#own[@]} = 0 ] || (cd "$build/program" && cp -p --parents -- "${!own[@]}" "$dest/")
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  "$@"
fi
