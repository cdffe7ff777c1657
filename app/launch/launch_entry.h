#pragma once
#include <sys/stat.h>

#include <string>

// The entries of the data folder, each opened relative to a folder already
// checked (openat with O_NOFOLLOW) and looked at through that descriptor:
// an entry the set-up keeps, compares, copies into or runs is the user's and
// of the kind expected, else refused in one line naming it and the way out.
// Names are relative to the data folder ("Module/Font"); `data` is the data
// folder's real path, for the lines.

// The kind of an entry in the refusals' words: "regular file", "regular
// empty file", "directory", "symbolic link", "fifo", "socket", "character
// special file", "block special file".
const char* LaunchEntry_Kind(const struct stat& st);

// An entry's mode as the refusals say it (octal: "755").
std::string LaunchEntry_Mode(const struct stat& st);

// Opens `name` in `dir` with O_PATH | O_NOFOLLOW and looks at it: the
// descriptor, or -1 with errno (ENOENT when nothing is there).
int LaunchEntry_Look(int dir, const char* name, struct stat* st);

// The process's own link to what the descriptor `fd` stands for
// (/proc/self/fd/FD), which names that entry whatever its name is now.
std::string LaunchEntry_Link(int fd);

// Opens what the O_PATH descriptor `path` stands for with `flags`, through
// that link, never by its name again.
int LaunchEntry_Reopen(int path, int flags);

// The fault of an entry `name` (stat `st`, standing in the folder
// `parent`) another user owns: "" when it is the user's. A folder the user
// cannot empty is for the machine's administrator to remove.
std::string LaunchEntry_Owner(const std::string& data, const std::string& name, const struct stat& st, int parent);

// The fault of a folder `name` (stat `st`) that another may write: "" when
// only the user, or the user's private group, may.
std::string LaunchEntry_Written(const std::string& data, const std::string& name, const struct stat& st);

// Opens the folder `path` of the data folder `dir` (O_RDONLY | O_DIRECTORY):
// every name of it a real folder of the user's that no other may write, a
// missing one made (mode 0777 less the umask) when `make`. -1 with
// *refusal set, or with errno ENOENT and *refusal empty when a name is
// missing and not to be made.
int LaunchEntry_Folder(int dir, const std::string& path, bool make, const std::string& data, std::string* refusal);

// The fault of a file `name` (stat `st`) the set-up reads or keeps: "" when
// it is a regular file of the user's.
std::string LaunchEntry_File(const std::string& data, const std::string& name, const struct stat& st);

// The folder part of a relative name ("" for none) and its last name.
std::string LaunchEntry_Parent(const std::string& name);
std::string LaunchEntry_Base(const std::string& name);
