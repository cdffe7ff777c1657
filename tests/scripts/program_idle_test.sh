#!/usr/bin/env bash
# After studies in learners' folders (the real-window learner tests run
# before it), a build of the program folder has nothing to do: no step
# runs and no file of build/program, the pristine folders, the help
# captures or the executable changes. With the Makefile generator, no rule
# has a demo file of build/program as a prerequisite either, so that a study
# in build/program itself makes nothing run.
#
#   program_idle_test.sh BUILD_TREE QIV_EXECUTABLE GENERATOR
set -euo pipefail
build=$1 executable=$2 generator=$3
fail() {
  echo "program_idle_test: $*"
  exit 1
}
state() {
  local tree
  for tree in program data/demo/pristine program_pristine app/help_shots; do
    (cd "$build/$tree" && find . -printf '%p %s %T@\n' | sort)
  done
  stat -c '%n %s %Y' "$executable" "$build/program_files.txt"
}
log=$(mktemp /tmp/qpi.XXXXXX)
trap 'rm -f "$log" "$log".*' EXIT

state >"$log.before"
cmake --build "$build" --target program_folder >"$log" 2>&1 || fail "the build failed: $(tail -20 "$log")"
state >"$log.after"
diff "$log.before" "$log.after" >"$log.diff" || fail "the build changed files: $(head -10 "$log.diff")"
if grep -E '^\[ *[0-9]+%\] ' "$log" | grep -v 'Built target' >"$log.steps"; then
  fail "the build ran steps: $(head -10 "$log.steps")"
fi

# make rebuilds a file when a prerequisite is newer: no rule making a file
# may have a demo file of build/program (what a study there writes) as one.
# (A target's own symbolic rules name no file and run nothing; the demo
# files' rules among themselves only touch each other.)
if [ "$generator" = "Unix Makefiles" ]; then
  while IFS= read -r name; do
    grep -rhE --include=build.make "^[^#][^:]*: program/$name\$" "$build" | while IFS= read -r rule; do
      target=${rule%%:*}
      [ -e "$build/$target" ] || [ -e "$target" ] || continue
      [ -e "$build/data/demo/pristine/${target#program/}" ] && continue
      echo "$rule"
    done
  done < <(cd "$build/data/demo/pristine" && find . -type f -printf '%P\n') >"$log.rules"
  [ ! -s "$log.rules" ] || fail "a study in build/program would make the build run: $(head -5 "$log.rules")"
fi
echo "program_idle_test: passed"
