// Files, folders, drives, memory and clock of the platform layer.
//
// Paths are program paths: GBK text with "\" as separator and no drive letter
// ("\tmp\q1\Temp\VubBook.dat"). The layer maps them onto the host file system:
// "\" becomes "/", GBK names become UTF-8, and every component is matched
// without regard to letter case (an exact match first). New files keep the
// name as given. Names found on disk come back as GB2312 text.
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
// Every open is exclusive: a second open of a file that is open fails.
// Opening for writing, creating over and deleting a read-only file fail
// (read-only is the owner write bit, tested by the layer itself).
HANDLE CreateFileA(const char* path, DWORD access, DWORD creation);
BOOL CloseHandle(HANDLE file);
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written);
// Returns the new position, or INVALID_SET_FILE_POINTER.
DWORD SetFilePointer(HANDLE file, LONG distance, DWORD method);
DWORD GetFileSize(HANDLE file);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* access, FILETIME* lastWrite);
// Null pointers keep the time as it is.
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* access, const FILETIME* lastWrite);

// ---- files by name ----
DWORD GetFileAttributesA(const char* path);
BOOL SetFileAttributesA(const char* path, DWORD attributes);
// Times of a file or folder by name; creation is the birth time where the
// host file system has one, else the last write.
BOOL GetFileTimesA(const char* path, FILETIME* creation, FILETIME* lastWrite);
BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists);
BOOL MoveFileA(const char* source, const char* target);
// Replaces target by source in one step (the crash-safe end of a rewrite).
BOOL ReplaceFileByA(const char* source, const char* target);
BOOL DeleteFileA(const char* path);
BOOL CreateDirectoryA(const char* path);
BOOL RemoveDirectoryA(const char* path);
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
BOOL SetCurrentDirectoryA(const char* path);
// Program path of the running executable.
DWORD GetModuleFileNameA(char* buffer, DWORD size);

// ---- search ----
// "*" and "?" wildcards ("?" is exactly one character), letters folded;
// results sorted by their names' bytes with ASCII letters lower-cased, then
// by the exact bytes; "." and ".." come first as on the host system.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

// ---- drives ----
// The program folder stands for its drive: "X:" or "X:\" of any letter names
// the drive of the folder given; the answer comes from the host mount (an
// ISO 9660 or UDF mount is a CD) unless a test chose one.
UINT GetDriveTypeA(const char* root);
// Letters of the logical drives, bit 0 = A. Only the developer drives of the
// developer settings are listed (none in a user's build).
DWORD GetLogicalDrives();

// ---- memory and clock ----
void GlobalMemoryStatus(MEMORYSTATUS* status);
DWORD GetTickCount();  // milliseconds, wraps at 2^32
void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out);
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* out);

// ---- the layer's own helpers ----
// Host (UTF-8, "/") path of a program path, resolved without regard to
// letter case as far as the components exist; false when it cannot be
// converted. Used by the layer's other parts and by tests.
bool PlatHostPath_Take(const char* path, char* out, int size);
// Forces GetDriveTypeA's answer (tests); DRIVE_UNKNOWN restores the real one.
void PlatDriveType_Set(UINT type);
// The developer drives listed by GetLogicalDrives (bits, 0 in a user's build).
void PlatDevDrives_Set(DWORD mask);
