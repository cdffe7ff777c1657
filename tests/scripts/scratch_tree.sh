# Sourced by the tests of run.sh's set-up (after scripts/learner_folder.sh):
# a scratch build tree, so that a set-up never reads the real build's
# build/program demo files (a learner may study there) nor writes its
# record of the learners' folders into the real build tree.
#
#   scratch_tree_make BUILD TREE [linked]
#
# TREE/program holds the build's own files, the pristine demo and, as the
# build's does, its developer settings (QivDev.ini, which the demo generator
# reads); beside it the list and the pristine demo. With "linked" the own files are hard links
# to the build's (copies where the file system cannot link): for a test that
# leaves them alone; "small" is the same with only the own files of less
# than a megabyte on the tree's list, for a test of the learner's files.
scratch_tree_make() {
  local build=$1 tree=$2 name
  mkdir -p "$tree"
  if [ -n "${3:-}" ]; then
    mkdir -p "$tree/program"
    while IFS= read -r name; do
      [ "$3" = small ] && [ "$(stat -c %s "$build/program/$name")" -ge 1048576 ] && continue
      mkdir -p "$tree/program/$(dirname "$name")"
      ln "$build/program/$name" "$tree/program/$name" 2>/dev/null || cp -p "$build/program/$name" "$tree/program/$name" || return 1
      echo "$name" >>"$tree/program_files.txt"
    done < <(learner_folder_own "$build")
    cp -a "$build/data/demo/pristine/." "$tree/program/" || return 1
  else
    learner_folder_copy "$build" "$tree/program" || return 1
    cp "$build/program_files.txt" "$tree/" || return 1
  fi
  cp -p "$build/program/QivDev.ini" "$tree/program/" || return 1
  mkdir -p "$tree/data/demo"
  cp -a "$build/data/demo/pristine" "$tree/data/demo/"
}
