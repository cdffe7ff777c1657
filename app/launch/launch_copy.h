#pragma once
#include <sys/stat.h>

#include <string>

// Files written whole into a folder of the data folder's (a descriptor):
// the bytes go to a working copy NAME.new made afresh (O_CREAT | O_EXCL |
// O_NOFOLLOW, whatever stood at that name removed first, so a link there
// is replaced and never written through), which is renamed over NAME once
// complete: a stop half-way leaves the old file, never a part. `durable`
// syncs the copy, then the folder, before the next step.

// The modes the set-up gives what it copies or makes are the one mode of
// the data folder (platform/file_mode.h, FileMode_New): 0600, the
// program's Qiv and folders 0700, never a bit for group or others, and a
// folder's default ACL gets a mask without write from them.

// Copies the open file `from` (looked at: `st`) as `name` into the folder
// `to`, with the mode `mode` and the source's times. `shown` names it in
// *fault.
bool LaunchCopy_File(int from, const struct stat& st, mode_t mode, int to, const std::string& name, bool durable,
                     const std::string& shown, std::string* fault);

// The two halves of LaunchCopy_File, for a caller that puts many copies
// in place only once each is made: the working copy NAME.new written and
// synced, then put in the place of NAME (the folder synced). A copy not
// put is removed by LaunchCopy_Drop.
bool LaunchCopy_Stage(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                      const std::string& shown, std::string* fault);
bool LaunchCopy_Put(int to, const std::string& name, const std::string& shown, std::string* fault);
void LaunchCopy_Drop(int to, const std::string& name);

// Writes `bytes` as `name` into the folder `to`, the user's alone (600).
bool LaunchCopy_Text(const std::string& bytes, int to, const std::string& name, const std::string& shown,
                     std::string* fault);

// Whether the open files `a` and `b` hold the same bytes (false too when
// either cannot be read).
bool LaunchCopy_Same(int a, int b);

// Reads the whole open file `fd` into *bytes.
bool LaunchCopy_Read(int fd, std::string* bytes);
