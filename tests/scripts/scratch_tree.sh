# Sourced by the tests of the launcher's set-up (qiv_launch): a scratch
# build tree, so that a set-up never reads the real build's build/program
# demo files (a learner may study there) nor writes its record of the
# learners' folders into the real build tree.
#
#   scratch_tree_make BUILD TREE [linked|small]   (the copy made by $launch, the test's launcher)
#   scratch_tree_umask TREE MASK       every entry of TREE given the mode a build under MASK leaves
#   scratch_learner_state LIST FOLDER   the learner's files of FOLDER with their bytes
#   scratch_tree_stand_in TREE STAND_IN  a tree of two own files, STAND_IN as Qiv
#   scratch_root_make BASE PREFIX [SIGNAL]  $root, a scratch folder in BASE removed at the end
#                                       with the processes the test keeps in $pids (sent SIGNAL, TERM)
#
# TREE/program holds the build's own files, the pristine demo and, as the
# build's does, its developer settings (QivDev.ini, which the demo generator
# reads); beside it the list and the pristine demo. With "linked" the own files are hard links
# to the build's (copies where the file system cannot link): for a test that
# leaves them alone; "small" is the same with only the own files of less
# than a megabyte on the tree's list, for a test of the learner's files.
# Each step takes one process for all the files: a process is what costs.
scratch_tree_make() {
  local build=$1 tree=$2 name size sized=0 own=() names=()
  [ "${tree#/}" != "$tree" ] || tree=$PWD/$tree
  mkdir -p "$tree"
  if [ -n "${3:-}" ]; then
    mkdir -p "$tree/program"
    while IFS= read -r name; do
      [ -z "$name" ] || own+=("$name")
    done <"$build/program_files.txt"
    while read -r size name; do
      sized=$((sized + 1))
      [ "$3" = small ] && [ "$size" -ge 1048576 ] && continue
      names+=("$name")
    done < <(cd "$build/program" && stat -c '%s %n' -- "${own[@]}")
    [ "$sized" = ${#own[@]} ] || return 1
    if [ ${#names[@]} -gt 0 ]; then
      (cd "$build/program" && { cp -l --parents -- "${names[@]}" "$tree/program/" 2>/dev/null ||
        cp -p --parents --remove-destination -- "${names[@]}" "$tree/program/"; }) || return 1
      printf '%s\n' "${names[@]}" >>"$tree/program_files.txt"
    fi
    cp -a "$build/data/demo/pristine/." "$tree/program/" || return 1
  else
    "$launch" --copy "$build" "$tree/program" || return 1
    cp "$build/program_files.txt" "$tree/" || return 1
  fi
  cp -p "$build/program/QivDev.ini" "$tree/program/" || return 1
  mkdir -p "$tree/data/demo"
  cp -a "$build/data/demo/pristine" "$tree/data/demo/"
}

# The modes a build under the umask MASK leaves, each entry of TREE given
# its own by chmod (folders and the build's executables, Qiv among them,
# 777 less the mask; other files 666 less it), whatever modes the copy
# gave: under 002 the folders 775, the files 664, Qiv 775. TREE's files
# must be its own (a copy, not links to the build's, whose modes would
# change with them).
scratch_tree_umask() {  # TREE MASK
  local folder file
  folder=$(printf '%o' $((0777 & ~8#$2))) file=$(printf '%o' $((0666 & ~8#$2)))
  find "$1" -type f ! -perm -u+x -exec chmod "$file" {} + &&
    find "$1" -type f -perm -u+x -exec chmod "$folder" {} + &&
    find "$1" -type d -exec chmod "$folder" {} +
}

# Every file of FOLDER that is not on LIST (a list of the program's own
# files), "NAME SHA1" a line in the order of the names: what a set-up must
# never change. One find and one sha1sum.
scratch_learner_state() {  # LIST FOLDER
  local name hash names=()
  local -A own=()
  while IFS= read -r name; do
    [ -z "$name" ] || own[$name]=1
  done <"$1"
  # The refresh's record of the program files it made, which it rewrites.
  own[.program-made]=1
  while IFS= read -r -d '' name; do
    [ -n "${own[$name]:-}" ] || names+=("$name")
  done < <(cd "$2" && find . -type f -printf '%P\0' | LC_ALL=C sort -z)
  [ ${#names[@]} -gt 0 ] || return 0
  (cd "$2" && sha1sum -- "${names[@]}") | while read -r hash name; do echo "$name $hash"; done
}

# A build tree of two own files, the stand-in program as Qiv and a licence
# (which each new build of a test changes), and a pristine demo of one
# personal file: for the tests of the set-up and the start, not of the
# real program.
scratch_tree_stand_in() {  # TREE STAND_IN
  mkdir -p "$1/program" "$1/data/demo/pristine/User"
  cp "$2" "$1/program/Qiv"
  echo "the licences" >"$1/program/Licenses.txt"
  printf 'Qiv\nLicenses.txt\n' >"$1/program_files.txt"
  echo "a personal file" >"$1/data/demo/pristine/User/QivUse00.dat"
}

scratch_root_make() {  # BASE PREFIX [SIGNAL]
  root=$(mktemp -d "$1/$2.XXXXXX")
  pids=()
  scratch_root_signal=${3:-TERM}
  trap scratch_root_end EXIT
}

# A function run in the background is a subshell whose command is its
# child: the children of every kept process get the signal too, so that a
# failed test leaves no launcher of its own running.
scratch_root_end() {
  local pid child
  for pid in "${pids[@]}"; do
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
      kill "-$scratch_root_signal" "$child" 2>/dev/null || true
    done
    kill "-$scratch_root_signal" "$pid" 2>/dev/null || true
  done
  cd /
  rm -rf "$root"
}
