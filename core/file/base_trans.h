// The transactions and the open handles of the file layer, as its own
// units share them (base_file.cpp reads and writes through them); callers
// use core/file/base_file.h. The transactions' operations themselves
// (BaseFileTrans_Begin ...) are declared there.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/file/base_file.h"
#include "platform/win_file.h"

// An open transaction: its writes held in pages until the outermost commit.
struct BaseTrans {
    int id;
    char path[MAX_PATH];
    int depth;
    int doomed;        // aborted inside: the outermost commit drops it
    int failed;        // a call inside failed and was told (BaseTrans_Fail): the commit fails
    DWORD baseSize;    // the disk file's size at Begin
    DWORD keepSize;    // disk bytes below this are still the content
    DWORD size;        // the size seen through the layer
    int timeHeld;      // a last-write time set inside, applied at commit
    FILETIME lastWrite;
    BaseTransEnded ended;  // what the commit did, for the watchers of its end
    std::map<DWORD, std::unique_ptr<BYTE[]>> pages;  // page number -> bytes
};

// Bytes of an opening kept for reads that come again and again (a table's
// header), brought up to date by every write through the opening.
static const int kBaseKeptCount = 4;
static const DWORD kBaseKeptLength = 16;

struct BaseKeptBytes {
    int used;
    DWORD offset;
    BYTE bytes[kBaseKeptLength];
};

struct BaseOpenFile {
    HANDLE file;
    char path[MAX_PATH];
    int transId;     // 0 for a plain handle
    DWORD position;  // the layer's own position: reads and writes are positioned
    DWORD size;      // a plain handle's file size, taken at the opening and kept by its writes
    BaseKeptBytes kept[kBaseKeptCount];
};

// Every handle the layer opened, with its path and transaction.
extern std::vector<BaseOpenFile> gBaseOpen;

BaseTrans* BaseTrans_Find(const char* path);  // the file's open transaction, or null
BaseOpenFile* BaseOpen_Find(HANDLE file);       // null for a handle the layer did not open
int BaseOpen_IsOpen(const char* path);          // 1 while a handle of the layer has the file open
// The transaction an open handle writes into, or null; *open is the
// handle's record (null when the layer did not open it).
BaseTrans* BaseTrans_OfHandle(HANDLE file, BaseOpenFile** open);
// A call on the transaction's file failed or was refused: its commit
// fails and writes nothing, and the hook of failed stores is told, once.
// The first failure's cause is kept: cause (BASE_STORE_*), or the
// platform's last error for BASE_STORE_NONE. Every failure of a call inside
// a transaction goes through here, never by hand.
void BaseTrans_Fail(BaseTrans* trans, int cause);
// The content of [offset, offset + n) as seen through the layer, and a
// write into it held in the transaction's pages; 0 when a disk read failed,
// which fails the transaction.
int BaseTrans_ReadAt(BaseTrans* trans, HANDLE file, DWORD offset, BYTE* buffer, DWORD n);
int BaseTrans_WriteAt(BaseTrans* trans, HANDLE file, DWORD offset, const BYTE* buffer, DWORD n);
// The size seen through the layer becomes size; bytes cut away read as
// zero when the file grows again.
void BaseTrans_Resize(BaseTrans* trans, DWORD size);

// The guard of every outermost BaseFileTrans_Begin, asked before the
// transaction is opened: 0 refuses it, its cause BASE_STORE_LOOK, which
// the guard's own box says (posted by it); BaseStoreFail_Say says nothing
// of that cause, so a writer's failure box passes over it. The frame
// installs one (frame/body_look.h, BodyLook_Guard) that refuses a
// transaction on a screen's library once that library is found changed
// under the run; null (the default) lets every transaction begin.
#define BASE_STORE_LOOK 5
typedef int (*BaseFileTransGuard)(const char* path);
void BaseFileTransGuard_Set(BaseFileTransGuard guard);

// The journal's path beside a stored file (out: MAX_PATH + 16 bytes).
void BaseJournal_Path(const char* path, char* out, size_t size);
