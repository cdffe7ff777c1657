#pragma once
#include <sys/stat.h>

#include <string>

// Files written whole into a folder of the data folder's (a descriptor):
// the bytes go to a working copy made afresh, an unnamed file (O_TMPFILE)
// linked once complete under a name of the launcher's own form
// (LaunchCopy_Working), else made under such a name (O_EXCL | O_NOFOLLOW),
// which is then put at NAME: a stop half-way leaves the old file, never a
// part. The only names a copy removes are of that working form; what else
// removes a file of the folder is its caller's to say. `durable` syncs the
// copy before it is put, then the folder after.

// A copy holds exactly the size judged (`st.st_size`), whatever the file
// has grown to since, with its holes kept (SEEK_DATA, SEEK_HOLE; a file
// system that cannot tell them has it copied whole): a file of 1 TiB that
// holds a few blocks costs those blocks. A file found shorter than judged
// is refused. Before anything is written, a copy whose data (its blocks,
// not its size) does not fit the free space of the folder's file system
// is refused in one line naming the file and its size, and its way out.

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
// `to`, with the mode `mode` and the source's times. `shown` names it in
// *fault, a line for after the caller's words.
// `over` is the look (lstat) of the entry judged at `name`. The copy goes
// in only over that entry: the two are exchanged (RENAME_EXCHANGE) and the
// entry that came out is compared, by device and inode, with `over`; where
// `over` is `from` itself (a file made anew as a copy of itself), `from`'s
// size, modification and change time with the judged `st`, so a write
// made during the copy is not lost. When either differs, the two are
// exchanged back, the copy removed and the call fails (the file changed
// while it was made anew: start again). Where the file system refuses the
// exchange (EINVAL), the entry at `name` and `from` are compared just
// before a plain rename: a rename over `name` or a write into `from` in
// the microseconds between that look and the rename is lost, the one
// window left.
// `over` null: none was there, and the copy is put only while the name is
// still free (RENAME_NOREPLACE, or a link where that is refused): an
// entry that appeared meanwhile is never written over, and the call fails.
bool LaunchCopy_File(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                     const struct stat* over, bool durable, const std::string& shown, std::string* fault);

// The file `from` (looked at: `st`), named `name` in `to`, made anew as a
// copy of itself while another open file holds it: what it holds as it is
// read, however its holder writes or cuts it meanwhile (that holder's
// writes are not the learner's to keep, and would else refuse every
// start). The copy still goes in only over that file: one a save renamed
// over the name meanwhile is kept, and the call fails as LaunchCopy_File's.
bool LaunchCopy_Held(int from, const struct stat& st, mode_t mode, int to, const std::string& name,
                     const std::string& shown, std::string* fault);

// Called by LaunchCopy_File with `name` once its working copy is whole and
// synced, before it is put: a test's way to change the name or the source
// in between. Null, as at the start, calls nothing.
typedef void (*LaunchCopyMade)(const std::string& name);
void LaunchCopyMade_Set(LaunchCopyMade hook);

// The two halves of LaunchCopy_File (copied by its rule), for a caller that
// puts many copies in place only once each is made: the working copy
// *work written and synced, then put at NAME (the folder synced), never
// over an entry that is there (EEXIST). A copy not put is removed by
// LaunchCopy_Drop.
bool LaunchCopy_Stage(int from, const struct stat& st, mode_t mode, int to, LaunchCopyWork* work,
                      const std::string& shown, std::string* fault);
bool LaunchCopy_Put(int to, const LaunchCopyWork& work, const std::string& name, const std::string& shown,
                    std::string* fault);
void LaunchCopy_Drop(int to, const LaunchCopyWork& work);

// Writes `bytes` as `name` into the folder `to`, the user's alone (600),
// over whatever is there: the launcher's own small records.
bool LaunchCopy_Text(const std::string& bytes, int to, const std::string& name, const std::string& shown,
                     std::string* fault);

// An amount of bytes as a line says it: "12 KB", "3.4 MB", "1.0 TB".
std::string LaunchCopy_Amount(long long bytes);

// Whether the open files `a` and `b` hold the same bytes (false too when
// either cannot be read).
bool LaunchCopy_Same(int a, int b);

// Reads the whole open file `fd` into *bytes; false with EFBIG when it
// holds more than `most` bytes (none is read past that).
bool LaunchCopy_Read(int fd, std::string* bytes, size_t most);
