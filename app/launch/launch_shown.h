#pragma once
#include <string>

// Whether the program shows its folder by its path as it is: a path of at
// most 42 characters as the program counts them (its coding, GB2312, where
// a Chinese character takes two), with no character that coding lacks and
// no "\" (the program's own separator of folders). Any other folder it is
// told of (QIV_PROGRAM_FOLDER) and shows as the drive Q:\.

enum LaunchShown {
    kLaunchShown_AsIs,       // shown by its path
    kLaunchShown_Long,       // more than 42 characters
    kLaunchShown_Coding,     // a character GB2312 has not
    kLaunchShown_Backslash,  // a "\"
};

// The program's longest folder path, in its own coding's bytes.
constexpr size_t kLaunchShown_Max = 42;

LaunchShown LaunchShown_Of(const std::string& path);

// The line (after "run: ") that says why the folder `path` is shown as Q:\;
// empty for a folder shown as it is.
std::string LaunchShown_Said(const std::string& path);
