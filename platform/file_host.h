// What the file parts of the layer share among themselves (not for the
// program): host paths of program paths, the facts of a host file, the
// open-file table's test and the conversion of host times.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>

#include "platform/win_file.h"

// Host path of a program path, every component resolved without regard to
// letter case as far as it exists (then kept as given).
bool FileHost_Path(const char* path, std::string* host);
// The host path of a program path as spelt, and whether something exists
// there (one look, its facts kept for the caller's FileFacts_Take); a root
// is no entry, so false.
bool FileHost_Exact(const char* path, std::string* host);
// The host path of a program path as spelt, with no look at the host (the
// name an opening tries first); *count receives its number of components.
// False, with the last error, as FileHost_Path.
bool FileHost_Spelt(const char* path, std::string* host, size_t* count);
// Keeps the folder of host, where the file of handle was just opened by its
// path as spelt, for FileHost_Beside; any walk, and the handle's
// closing (FileHost_FolderForget), drops it.
void FileHost_FolderSeen(const std::string& host, uintptr_t handle);
void FileHost_FolderForget(uintptr_t handle);
// The same for all but the last component, which is only converted: a
// rename target or a search pattern. *name is empty only for a root.
bool FileHost_Split(const char* path, std::string* folder, std::string* name);
// The host path of a name beside the file of handle, asked for at once
// after its opening: the folder resolved as FileHost_Split does and the last
// name as spelt. When that opening found the file as spelt and the name
// lies in the same folder, the folder needs no look.
bool FileHost_Beside(uintptr_t handle, const char* path, std::string* host);
// Forgets every program path kept with its host path (FileHost_Path keeps
// those that needed letter-case matching): the layer's creates, deletes and
// renames call it, since each can change what a name resolves to.
void FileHostMap_Clear();
// ASCII letters folded to lower case; every other byte stays.
unsigned char FileLetter_Fold(unsigned char c);
// Whether two names are equal but for the case of ASCII letters.
bool FileName_SameFolded(const std::string& a, const std::string& b);
// Host folder joined with a name.
std::string FileHost_Join(const std::string& folder, const std::string& name);

// The program folder's short name (file_program.cpp): the drive root "Q:\"
// stands for the real host folder the run script asked for, when the
// request holds. Paths under it are joined to that folder byte for byte.
const char kFileProgramLetter = 'Q';
// The real folder, every link resolved (what was requested may be a link
// that names another folder later); empty when no request holds.
const std::string& FileProgram_Host();
// Whether a program path begins with the short name's drive "Q:" (either
// case) while a request holds.
bool FileProgram_Named(const char* path);
// The length of the host path's leading part that is the real folder (as
// requested or with its links resolved, as the host reports folders), when
// the path is that folder or lies below it; 0 otherwise.
size_t FileProgram_Below(const char* host);

struct FileFacts {
    bool isDir;
    bool isFile;  // a regular file
    bool readOnly;  // the owner write bit is clear
    dev_t dev;
    ino_t ino;
    uint64_t size;
    FILETIME creation;  // birth time, or the last write where there is none
    FILETIME access;
    FILETIME lastWrite;
    FILETIME change;  // the status change time
};

// Facts of name in the folder dirFd (AT_FDCWD for a path of its own; an
// empty name with an open file's descriptor for that file); symbolic links
// are followed. False when it does not exist.
bool FileFacts_Take(int dirFd, const char* name, FileFacts* out);
DWORD FileFacts_Attributes(const FileFacts& facts);
// Whether an entry exists at the host path (a link itself counts), its
// facts kept for the very next FileFacts_Take of the same path: the path
// walk's look, so that the caller's own look costs nothing more.
bool FileFacts_Look(const std::string& host);
// Drops what FileFacts_Look kept.
void FileFacts_Forget();
// Whether the layer holds the file open (the open-file table).
bool FileOpen_Holds(const FileFacts& facts);
// Whether a new file may be made where the program path points: the folder
// that would hold it is not read-only (its owner write bit is set), which
// the layer tests itself since the program may run as root. A folder that
// does not exist is left to the host to refuse.
bool FileHost_FolderWritable(const char* path);
// Opens a host file and takes the advisory lock that keeps other processes
// out; -1 (nothing left open) when either fails.
int FileHost_OpenLocked(const char* host, int flags, mode_t mode);

// The tally of file calls (file_tally.h): FileTally_Path counts one call on
// a program path and says whether the path is watched (for the file or
// search it opens); FileTally_One counts one call on an open file or search
// that was opened watched or not.
bool FileTally_Path(const char* path);
bool FileTally_Watched(const char* path);
void FileTally_One(bool watched);

// The last error from errno (after a failed host call); false, for the
// caller's return.
bool FileError_FromErrno();
// The last error set to code; false, for the caller's return.
bool FileError_Set(DWORD code);

FILETIME FileTime_FromUnix(const struct timespec& time);
bool FileTime_ToUnix(const FILETIME& time, struct timespec* out);
