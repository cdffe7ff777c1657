// Files, folders, drives, memory and clock of the platform layer.
//
// Paths are program paths: GBK text with "\" as separator and no drive letter
// ("\tmp\q1\Temp\VubBook.dat"). The layer maps them onto the host file system:
// "\" becomes "/", GBK names become UTF-8, and every component is matched
// without regard to letter case (an exact match first). New files keep the
// name as given. Names found on disk come back as GB2312 text.
//
// The program folder's short name: when QIV_PROGRAM_FOLDER names, as an
// absolute plain host path (no empty, "." or ".." part), the very folder of
// the running executable, that folder is the drive root "Q:\" (for a folder
// too long for the program's paths, or one whose path GB2312 cannot spell or
// that holds a backslash). A path under it is that host folder, byte for
// byte, joined with the rest, whose names are converted and matched as
// above; the executable, the current folder and chosen files in it come
// back under "Q:\". Any other value is ignored.
#pragma once

#include "platform/win_types.h"

// ---- access and sharing (CreateFileA) ----
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3

// ---- attributes ----
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

// ---- positioning ----
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

// ---- drive types ----
#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5

#define MAX_PATH 260

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char cFileName[MAX_PATH];  // GB2312; empty when the host name has no GB2312 form
};

struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    uint64_t dwTotalPhys;
    uint64_t dwAvailPhys;
};

// ---- open files ----
// Every open is exclusive: a second open of a file that is open fails, and
// so do copying, moving, replacing and deleting it (an advisory lock keeps
// other processes out as well). Only regular files are opened.
// Opening for writing, creating over and deleting a read-only file fail
// (read-only is the owner write bit, tested by the layer itself).
HANDLE CreateFileA(const char* path, DWORD access, DWORD creation);
BOOL CloseHandle(HANDLE file);
// Reads up to count bytes; fewer at the end of the file is no failure.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read);
// One write carries at most 65,535 bytes: a larger count is refused before
// anything is written.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written);
// The same at an absolute offset (pread and pwrite): the file's position
// does not move.
BOOL PlatFileRead_At(HANDLE file, DWORD offset, void* buffer, DWORD count, DWORD* read);
BOOL PlatFileWrite_At(HANDLE file, DWORD offset, const void* buffer, DWORD count, DWORD* written);
// Returns the new position, or INVALID_SET_FILE_POINTER.
DWORD SetFilePointer(HANDLE file, LONG distance, DWORD method);
DWORD GetFileSize(HANDLE file);
// The size the file had when CreateFileA opened it, from the opening's own
// look (no call to the host), or INVALID_FILE_SIZE.
DWORD PlatFileOpened_Size(HANDLE file);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);  // to the disk (fsync)
// Creation is the birth time where the host file system has one, else the
// last write. Null pointers are skipped.
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* access, FILETIME* lastWrite);
// Needs a handle opened for writing. Null pointers keep the time as it is;
// the host cannot set a creation time, so one is accepted only when it is
// the file's own.
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* access, const FILETIME* lastWrite);

// ---- why the last file call failed ----
// Every file call of the layer that fails (opening, creating, writing, size
// and time changes, syncs, copying, moving, deleting, attributes, folders)
// sets the thread's last error; a call that succeeds leaves it as it was.
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_ACCESS_DENIED 5u  // no rights, a read-only file or folder
#define ERROR_INVALID_HANDLE 6u
#define ERROR_WRITE_PROTECT 19u  // a read-only file system
#define ERROR_GEN_FAILURE 31u
#define ERROR_SHARING_VIOLATION 32u  // open already, here or in another process
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_NAME 123u  // a name with a character the program cannot hold
#define ERROR_DISK_FULL 112u  // no room left (or the quota reached)
DWORD GetLastError();
void SetLastError(DWORD code);

// ---- files by name ----
// A folder has FILE_ATTRIBUTE_DIRECTORY, a file FILE_ATTRIBUTE_ARCHIVE;
// either has FILE_ATTRIBUTE_READONLY when its owner write bit is clear.
DWORD GetFileAttributesA(const char* path);
// Sets or clears the owner write bit; the archive and normal bits are
// accepted and change nothing; hidden and system, which the host does not
// keep, are refused.
BOOL SetFileAttributesA(const char* path, DWORD attributes);
// Times of a file or folder by name; creation is the birth time where the
// host file system has one, else the last write.
BOOL GetFileTimesA(const char* path, FILETIME* creation, FILETIME* lastWrite);
// Copies the bytes, the read-only bit and the last-write time; a read-only
// target is not overwritten.
BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists);
// The target may differ from the source in letter case only; it must not
// name another existing file.
BOOL MoveFileA(const char* source, const char* target);
// MOVEFILE_WRITE_THROUGH: the source's bytes are synced before the rename
// and the folders after it (FALSE when a sync fails: the rename may still
// have happened). No other flag is taken.
#define MOVEFILE_WRITE_THROUGH 0x8u
BOOL MoveFileExA(const char* source, const char* target, DWORD flags);
// Replaces target by source in one step (the crash-safe end of a rewrite):
// the source's bytes are synced, it is renamed over the target, then the
// folders are synced. FALSE when a sync fails too, though the replace may
// still have happened. A missing target is no failure; a read-only one is.
BOOL ReplaceFileByA(const char* source, const char* target);
BOOL DeleteFileA(const char* path);
BOOL CreateDirectoryA(const char* path);
BOOL RemoveDirectoryA(const char* path);
// The length of the folder's program path when it fits in size bytes with
// its zero byte, else the size needed (buffer untouched); 0 on failure.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
BOOL SetCurrentDirectoryA(const char* path);
// Program path of the running executable (/proc/self/exe, "Q:\Qiv" under
// the short name): its length, or size when it had to be cut to size - 1
// bytes; 0 on failure.
DWORD GetModuleFileNameA(char* buffer, DWORD size);

// ---- search ----
// "*" and "?" wildcards ("?" is exactly one character), letters folded; a
// pattern ending in ".*" also takes names without an extension ("*.*" is
// every name). Results are sorted by their names' bytes with ASCII letters
// lower-cased, then by the exact bytes; "." and ".." come first as on the
// host system. The whole folder is read at the first call. A name that has
// no GB2312 form (or holds a backslash) comes back empty.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

// ---- drives ----
// The program folder stands for its drive: a root "X:" or "X:\" of any
// character X names the drive of the current folder (the program sets its
// folder as the current one before it asks), but for the short name's, which
// names the program folder's; any other path the drive of that folder. The answer comes from the host mount (an ISO 9660 or UDF
// mount is a CD, every other one a fixed disk) unless a test chose one; a
// folder that does not exist has no root (DRIVE_NO_ROOT_DIR).
UINT GetDriveTypeA(const char* root);
// Letters of the logical drives, bit 0 = A. Only the developer drives of the
// developer settings are listed (none in a user's build), and Q while the
// short name names the program folder.
DWORD GetLogicalDrives();

// ---- memory and clock ----
// Physical memory; available counts what the host can give back (caches).
void GlobalMemoryStatus(MEMORYSTATUS* status);
// The clock is the backend's: under the headless backend a test sets and
// advances it. Universal time is the backend's local time through the
// host's time zone (TZ; UTC when it is unset).
DWORD GetTickCount();  // milliseconds, wraps at 2^32
// Gives up ms milliseconds (headless: moves the virtual clock on by ms).
void Sleep(DWORD ms);
void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);
// Local file times use the zone's offset at the moment converted (summer
// time included). Calendar times run from 1601 to 30827; impossible dates
// and file times with the top bit set are refused.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out);
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* out);

// ---- the layer's own helpers ----
// Host (UTF-8, "/") path of a program path, resolved without regard to
// letter case as far as the components exist; false when it cannot be
// converted. Used by the layer's other parts and by tests.
bool PlatHostPath_Take(const char* path, char* out, int size);
// Program path (GB2312, "\") of a host path, under the short name when it
// lies in the program folder so named; false when a name of it (below that
// folder) has no GB2312 form or holds a backslash. For paths the host hands
// in (the executable, the current folder, chosen files).
bool PlatProgramPath_Take(const char* hostPath, char* out, int size);
// GetFileAttributesA of the entry whose last name is spelt exactly as given
// (its folders are still matched without regard to letter case), so that a
// missing name costs no reading of its folder: for the layer's own files
// beside others, such as a journal, that only it names.
DWORD PlatExactName_Attributes(const char* path);
// The same for a name beside a file just opened (asked for at once, before
// any other call of the layer): when CreateFileA found that file by its
// path as spelt, the folder is known to exist and only the name is looked at.
DWORD PlatBesideName_Attributes(HANDLE file, const char* path);
// Syncs the folder that holds path's entry (the path need not exist), so
// that a file just created, renamed or deleted there stays so after a power
// cut.
bool PlatFileFolder_Flush(const char* path);
// One program per folder: locks the lock file at path (created when
// missing, mode 600; the user's own found with other modes is made so) for
// the rest of the process's life; the system releases it when the process
// ends, however it ends. True when this process holds it (also when the
// folder is on a read-only file system: nothing can be written there
// either); false when the lock file is not the user's own regular file, or
// cannot be opened, or another process holds it: one of this user's is then
// asked to raise its window (PlatRaise_Taken in that process), once it has
// said it did (PlatRaise_Done) or ended, or ten seconds later, so that a
// refusal shown after the call stands above the raised window; a holder that
// ends meanwhile (right after its answer too) lets the lock be taken.
// Another user's process is never signalled.
bool PlatFolderLock_Take(const char* path);
// The same lock for a helper that works on the folder without a window of
// its own: a holder is never asked to raise its window, and a start that
// asks this helper is answered at once.
bool PlatFolderLock_Hold(const char* path);
// Why the last PlatFolderLock_Take or _Hold answered false (0 after true).
enum PlatLockRefusal {
    PLAT_LOCK_RAISED = 1,      // a process of this user holds it, and has raised its window
    PLAT_LOCK_RUNS,            // a process of this user holds it (not asked, or no answer)
    PLAT_LOCK_FOREIGN_HOLDER,  // another user's process holds it
    PLAT_LOCK_FOREIGN_FILE,    // the lock file is another user's
    PLAT_LOCK_STRANGE_FILE,    // the user's, but not a file the program made (a folder, a link, a file of two names)
    PLAT_LOCK_UNOPENED,        // the lock file can be neither made nor opened (the folder not writable)
    PLAT_LOCK_UNNAMED_HOLDER,  // held by a process of another pid namespace, or by an open file's lock
    PLAT_LOCK_HELPER,          // a helper of this user's without windows holds it (the developer runner)
    PLAT_LOCK_WINDOWLESS,      // a process of this user holds it with no window, and did not end within the bound
};
int PlatFolderLock_Refusal();
// Gives up the lock this process holds, as its end would (tests: a runner
// started on the folder of a program the test drives in its own process).
void PlatFolderLock_Drop();
// How long a start waits for the end of a holder that has no window
// (tests: a bound of their own); 0 restores the ten seconds.
void PlatFolderLockEndWait_Set(int milliseconds);
// True once after another start asked this process to raise its window
// and was found to be the process that asked (file_raise.cpp); the message
// queue serves it by raising the first shown top-level window.
bool PlatRaise_Taken();
// The raise asked for is done: tells the starts that asked, which wait for
// it.
void PlatRaise_Done();
// There was no window to raise (none shown yet, or it is going): tells the
// starts that asked so, to wait for this process's end.
void PlatRaise_Windowless();
// Forces GetDriveTypeA's answer (tests); DRIVE_UNKNOWN restores the real one.
void PlatDriveType_Set(UINT type);
// The developer drives listed by GetLogicalDrives (bits, 0 in a user's build).
void PlatDevDrives_Set(DWORD mask);
// The host folder a developer drive letter stands for, as a program path
// without a drive ("\home\dev\drive-f", either separator); null or empty
// takes the letter away; the short name's letter is refused while it names
// the program folder. A path that begins with a letter nobody mapped
// names nothing: no file is found or made for it. The "." and ".." of a
// lettered path are resolved before it is mapped, and one that climbs
// above its drive's folder names nothing either. A folder that is not
// absolute, begins with a drive letter or holds ".." is refused (false)
// and leaves the letter unmapped; PlatDevDriveFolder_Fit is that test.
bool PlatDevDriveFolder_Set(char letter, const char* folder);
bool PlatDevDriveFolder_Fit(const char* folder);
// A lettered path with its "." and ".." resolved as the layer reads it
// ("F:\a\..\Qiv\Debug" gives "F:\Qiv\Debug"); other paths as given.
// False (and an empty out) when it climbs above its drive or does not fit.
bool PlatDrivePath_Resolve(const char* path, char* out, int size);
// Told of a drive-letter path that, mapped, would not fit MAX_PATH (the
// path as given and its mapped length); the layer treats it as missing.
typedef void (*PlatDevDriveLong)(const char* path, int length);
void PlatDevDriveLong_Set(PlatDevDriveLong tell);
// Host file read as the mount table in place of /proc/self/mountinfo
// (tests); null restores it.
void PlatMountTable_Set(const char* hostPath);
// The host's own local date and time (for a backend's clock).
void PlatHostTime_Local(SYSTEMTIME* out);
