#pragma once
#include <sys/stat.h>

#include <string>

// Files written whole into a folder of the data folder's (a descriptor):
// the bytes go to a working copy made afresh, an unnamed file (O_TMPFILE)
// linked once complete under a name of the launcher's own form
// (LaunchCopy_Working), else made under such a name (O_EXCL | O_NOFOLLOW),
// which is renamed over NAME: a stop half-way leaves the old file, never a
// part, and no name of the learner's (a NAME.new of theirs) is written or
// removed. `durable` syncs the copy, then the folder, before the next
// step.

// The modes the set-up gives what it copies or makes are the one mode of
// the data folder (platform/file_mode.h, FileMode_New): 0600, the
// program's Qiv and folders 0700, never a bit for group or others, and a
// folder's default ACL gets a mask without write from them.

// Whether `name` is of the launcher's own working form (".run.copy-" and
// 16 hex digits): the only names a copy removes; a crash's leftover.
bool LaunchCopy_Working(const std::string& name);

// A working copy made and not yet put: its name in its folder.
struct LaunchCopyWork {
    std::string name;
};

// Copies the open file `from` (looked at: `st`) as `name` into the folder
// `to`, with the mode `mode` and the source's times. `over` is the look of
// the entry judged at `name` (nullptr: none was there, and the copy is put
// only where the name is still free): the copy goes in only over that
// entry. `shown` names it in *fault.
bool LaunchCopy_File(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                     const struct stat* over, bool durable, const std::string& shown, std::string* fault);

// The two halves of LaunchCopy_File, for a caller that puts many copies
// in place only once each is made: the working copy *work written and
// synced, then put at NAME (the folder synced), never over an entry that
// is there (EEXIST). A copy not put is removed by LaunchCopy_Drop.
bool LaunchCopy_Stage(int from, const struct stat& st, mode_t mode, int to, LaunchCopyWork* work,
                      const std::string& shown, std::string* fault);
bool LaunchCopy_Put(int to, const LaunchCopyWork& work, const std::string& name, const std::string& shown,
                    std::string* fault);
void LaunchCopy_Drop(int to, const LaunchCopyWork& work);

// Writes `bytes` as `name` into the folder `to`, the user's alone (600).
bool LaunchCopy_Text(const std::string& bytes, int to, const std::string& name, const std::string& shown,
                     std::string* fault);

// Whether the open files `a` and `b` hold the same bytes (false too when
// either cannot be read).
bool LaunchCopy_Same(int a, int b);

// Reads the whole open file `fd` into *bytes; false with EFBIG when it
// holds more than `most` bytes (none is read past that).
bool LaunchCopy_Read(int fd, std::string* bytes, size_t most);
