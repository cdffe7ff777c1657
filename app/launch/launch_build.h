#pragma once
#include <string>
#include <vector>

// The build tree the set-up brings the data folder up to date from, as the
// top CMakeLists.txt names its parts: the program folder (program/), the
// list of the program's own files in it (program_files.txt, one name a
// line) and the demo generator's pristine files (data/demo/pristine/),
// which are the learner's to change. The build tree is the user's own
// clone's: its names are taken as they are, but that a name of the list
// must stay inside the program folder.
struct LaunchBuild {
    std::string path;              // its real path
    int dir;                       // descriptors of the tree, its program folder and the pristine demo
    int program;
    int pristine;
    std::vector<std::string> own;  // the program's own files, as listed
};

// Opens the build tree at `path`. False with the fault (a part missing:
// the build is not complete; a name of the list that is not a plain
// relative name inside the program folder).
bool LaunchBuild_Open(const char* path, LaunchBuild* build, std::string* fault);

// The pristine demo's regular files and its folders (each after the one it
// stands in), names relative to it.
bool LaunchBuild_Demo(const LaunchBuild& build, std::vector<std::string>* files, std::vector<std::string>* folders,
                      std::string* fault);

// Whether `name` is one of the program's own files.
bool LaunchBuild_Own(const LaunchBuild& build, const std::string& name);
