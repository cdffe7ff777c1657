// File and folder access: the one layer through which the program touches
// files. Paths are program paths ("\tmp\q1\Temp\VubBook.dat"). Every read
// stores a zero byte right after the bytes read (a buffer for n bytes holds
// n + 1); every file is opened exclusively and closed by the operation that
// opened it; one write carries at most 65,535 bytes.
//
// Unless said otherwise an operation returns 1 or 0, clears its outputs on
// entry and reports through FuncFail_Report with its own name.
#pragma once

#include "platform/win_file.h"

// ---- program folder ----
// Stores the folder of the running executable in gBaseProgramDir (link.h).
int BaseGetCurr_Dir();

// ---- existence and opening ----
int BaseFile_Exist(const char* path);  // existence flag; a folder or a wildcard gives 0
int BaseDir_Exist(const char* path);   // existence flag
// What one look at a file shows of it, for a caller that keeps what it
// read while the file stays the same: the size, the last-write and change
// times, the file's identity (its disk and its number there) and the
// moment of the look.
struct BaseFileStamp {
    DWORD size;
    FILETIME lastWrite;
    FILETIME change;
    uint64_t volume;
    uint64_t index;
    FILETIME looked;
};
// The stamp of an existing file (not a folder, no wildcard), taken right
// before the caller reads it. 0 for a missing file; does not report.
int BaseFileStamp_Take(const char* path, BaseFileStamp* stamp);
// 1 when the file's stamp now is the one kept with what was read of it and
// the kept one can be trusted: a disk keeps its times in a unit (from
// 100 ns to two seconds), and a change in the same unit as the read may
// leave size and times as they were, so a file whose write or change time
// was not older than the moment of the kept look is read again.
int BaseFileStamp_Same(const BaseFileStamp& kept, const BaseFileStamp& now);
// Whether two file times are the same to the last unit.
int BaseFileTime_Same(const FILETIME& a, const FILETIME& b);
// Both play back a journal left beside the file by an interrupted commit.
int BaseFileOpen_READ(const char* path, HANDLE* file);
int BaseFileOpen_READ_WRITE(const char* path, HANDLE* file);
int BaseFile_Close(HANDLE file);
int BaseFile_Create(const char* path);

// ---- attribute and name checks ----
int FileExist_Delete(const char* path);  // always 1, does not report
// FileExist_Delete of a scratch file (a clip made to be played), whose
// folder is not synced: one a power cut brings back is removed by the
// start-up sweep, and a key pressed meanwhile waits on no disk for it.
int FileScratch_Delete(const char* path);  // always 1, does not report
int FileAttrIsOnly_Read(const char* path, int* flag);
int FileSureNoneRead_Only(const char* path);
int FileNameShort_Test(const char* name, int* flag);  // always 1

// ---- reading and writing (absolute offsets) ----
int BaseFile_Read(HANDLE file, DWORD offset, char* buffer, DWORD n);
int BaseFileBYTE_Read(HANDLE file, DWORD offset, void* buffer, DWORD n);
int BaseFile_Write(HANDLE file, DWORD offset, const char* buffer, DWORD n);
int BaseFileWrite_BYTE(HANDLE file, DWORD offset, const void* buffer, DWORD n);
// BaseFileBYTE_Read and BaseFileWrite_BYTE of any n, in pieces of at most
// 65,535 bytes (the most one write carries); a read places a zero after the
// bytes (buffer: n + 1 bytes).
int BaseFileBlock_Read(HANDLE file, DWORD offset, void* buffer, DWORD n);
int BaseFileBlock_Write(HANDLE file, DWORD offset, const void* buffer, DWORD n);
// BaseFileBYTE_Read for bytes read again and again through one opening (a
// table's header): 16 bytes at an offset are kept by the opening and every
// write through it keeps them up to date, so only the first read reaches
// the file. Other lengths, and handles the layer did not open, are read.
int BaseFileKeep_Read(HANDLE file, DWORD offset, void* buffer, DWORD n);
// ---- at the current position ----
int BaseFileCurr_Read(HANDLE file, char* buffer, DWORD n);
int BaseFileReadCurr_BYTE(HANDLE file, void* buffer, DWORD n);
int BaseFileCurr_Write(HANDLE file, const char* buffer, DWORD n);
int BaseFileWriteCurr_BYTE(HANDLE file, const void* buffer, DWORD n);
int FileCurrWrite_Enter(HANDLE file);  // CR LF

// ---- sizes and positions ----
int BaseGetFile_Size(HANDLE file, DWORD* size);
int BaseFileChange_Size(const char* path, DWORD size);
int BaseFileSet_Point(HANDLE file, DWORD offset);
int BaseFileSetEnd_Point(HANDLE file, LONG offset);  // offset <= 0
int BaseFileSetCurr_Point(HANDLE file, LONG delta);
int BaseFileGetCurr_Point(HANDLE file, DWORD* position);

// ---- copying, renaming, deleting, attributes and dates ----
// A rename, a replace and a delete sync the disk (a rename and a replace
// the file's bytes, then the folders; a delete its folder, but for a
// scratch file's): what the windows have drawn is presented before, as
// before a commit (platform/drawn.h), since a sync may wait long on a busy
// disk.
int BaseFile_Copy(const char* source, const char* target);
int BaseFile_Rename(const char* oldPath, const char* newPath);
// ReplaceFileByA (platform/win_file.h) for a file written whole under a
// working name: refused on a file of an open transaction, a failure's
// cause kept as a failed store's.
int BaseFile_Replace(const char* source, const char* target);
// A delete refused keeps its cause as a failed store does (a read-only
// file or folder, a protected file or a read-only disk: no rights to
// write), for the caller's message; it is told to no hook.
int BaseFile_Delete(const char* path);
int BaseGetFile_Attr(const char* path, DWORD* attributes);
int BaseSetFile_Attr(const char* path, DWORD attributes);
// which != 0: last write, 0: creation. date: 11 bytes "YYYY.MM.DD",
// time: 9 bytes "HH:MM:SS". Does not report.
int BaseFileGetDate_Time(const char* path, char* date, char* time, int which);
int BaseFileSetLastDate_Time(HANDLE file, const char* date, const char* time);

// ---- folders, drives, searches and path pieces ----
int BaseCreate_Dir(const char* path);
int BaseGetCurrNow_Dir(char* folder);  // folder: 64 bytes
int BaseSetCurrNow_Dir(const char* folder);
int BaseGetDrive_List(char* text);  // text: 80 bytes; does not report
// Searches: name holds at least 13 bytes; it is empty for an entry the
// caller skips (a blank in it, 13 characters or more, "." and "..", and
// the entries of the other kind).
int BaseFindFirst_File(const char* pattern, HANDLE* search, char* name);  // always 1
int BaseFindNext_File(HANDLE search, char* name);
int BaseFindFirst_Dir(const char* pattern, HANDLE* search, char* name);
int BaseFindNext_Dir(HANDLE search, char* name);
int BaseFind_Close(HANDLE search);
int FileNamePath_Take(const char* path, char* name);  // name: MAX_PATH bytes; always 1
int BaseDirFromPath_Take(const char* path, char* folder);  // folder: 64 bytes
int BaseTextOut_NOTEPAD(const char* path);
// For a helper that shows no viewer (the developer tool runner): each text
// BaseTextOut_NOTEPAD is asked to open is told in its place (the program
// path); nothing starts, and the open succeeds when the file is there.
typedef void (*BaseTextOutSeen)(const char* path);
void BaseTextOutSeen_Set(BaseTextOutSeen seen);
int BaseWebPage_Open(const char* address);

// ---- crash-safe writes ----
// A transaction holds every later write to the file in memory (reads and
// sizes through the layer see them) until the outermost commit: the old
// bytes of every range to be written, and the old size, go to a journal
// beside the file (its name + ".journal", which no search of the program
// returns), the journal and its folder are synced, the writes are made,
// the file gets its new last-write time and is synced, the journal is
// marked done and synced (four syncs: the commit holds from that mark on),
// and the journal is deleted. A commit that fails puts the old bytes back;
// when even that fails, its journal stays and the next opening plays it
// back, so the file ends old as the failure says. Begin refuses a missing
// file and a file that is open; nested Begins on the same file count a
// depth and only the outermost Commit writes. Commit refuses while the
// file is still open. Delete, rename and copy of a file in a transaction
// are refused.
int BaseFileTrans_Begin(const char* path);
int BaseFileTrans_Commit(const char* path);  // 0 when aborted inside or a write failed (file stays old)
void BaseFileTrans_Abort(const char* path);  // drops the held writes; an outer Commit then fails
// 1 while a transaction on the file is open: reads through the layer then
// see writes that no commit has made yet.
int BaseFileTrans_Inside(const char* path);
// For a copy of a file's bytes kept in memory: told at the end of each
// outermost transaction (the transaction already gone), written 1 when its
// commit wrote the file or had nothing to write, 0 when the commit failed
// or the transaction was aborted and the file stayed as it was. Told 0 also
// at an abort inside a nested transaction, at once: the transaction is
// still open, doomed, and its held writes are gone. Told 0 as well each
// time BaseFileJournal_Recover plays back a journal left beside a file,
// once the journal is gone: the file is then as it was before that
// journal's commit.
typedef void (*BaseFileTransEnd)(const char* path, int written);
// Adds a watcher of every transaction's end (each one once, any number).
void BaseFileTransEnd_Watch(BaseFileTransEnd watch);
// What the end being told did to its file, for a watcher that follows the
// program's own writes into a picture of the file (frame/body_look.h):
// read while the watchers of BaseFileTransEnd_Watch are told, all zero at
// any other time.
struct BaseTransEnded {
    int wrote;           // the commit began its data writes: the file as it left it, or as its undo put it back
    FILETIME lastWrite;  // the file's last-write time when the commit opened it to write
    int left;            // its undo failed too: the journal stays, and the next opening plays it back
    int playback;        // no commit's end: a journal left beside the file was played back
};
const BaseTransEnded& BaseTransEnd_Told();
// Plays back the journal of the file when one is there (the file gets its
// old bytes and size back); 1 also when there is none.
int BaseFileJournal_Recover(const char* path);
// A journal that does not check out was either cut short by a stop before
// it was synced (it is deleted: the file was not touched) or damaged after
// the data writes began (the file may be half written): such a journal is
// kept beside the file as "<file>.journal.bad" and the file is noted for
// BaseFileJournalBad_Take. A journal marked done (its commit held, its
// deletion was lost) is deleted without being played.
// The start-up sweep: plays back every journal in the program folder and
// its sub-folders "Module", "Sentence", "Temp", "User".
int BaseFileJournalAll_Recover();
// The next file (program path, MAX_PATH bytes) whose damaged journal was
// kept aside, each once; 0 when none is left.
int BaseFileJournalBad_Take(char* path);
// One message box, with the caller's title, saying that the file at path
// (named from the program folder on) may be half written since its journal
// was damaged, and where the journal was kept; more (may be empty) follows,
// e.g. which copy to put in its place. Returns 1.
int BaseFileJournalBad_Say(const char* title, const char* path, const char* more);
// The start-up sweep of unfinished rebuilds: deletes every "*.new" (the
// program's writers build a file under that name and rename it when whole)
// in the program folder and in "Sentence", "Temp", "User" and "User\Bak".
int BaseFileNewAll_Delete();
// Whether a transaction on the file could commit now: the file exists, is
// not open and can be opened, and a journal can be made and written beside
// it (a read-only folder or a full disk refuses one). Changes no file.
int BaseFileTrans_Ready(const char* path);
// A commit that fails while not aborted, and a failed write or size change
// outside a transaction, are told to HookStoreFail_Tell (core/hooks.h).

// ---- failed stores ----
// Why a store of the layer failed: a write, a size change, a create, an
// open for writing, a journal, a commit, a rename, a copy, a delete, or a
// read it needed. A read the disk fails keeps its cause even outside a
// store, so that an action it ends says it as a read.
#define BASE_STORE_NONE 0    // nothing failed since BaseStoreFail_Clear
#define BASE_STORE_NOROOM 1  // the disk is full
#define BASE_STORE_NOWRITE 2 // a read-only file, folder or disk, or no rights
#define BASE_STORE_OTHER 3
#define BASE_STORE_NOREAD 4  // the disk failed a read of the file
// The cause of the last failed store.
int BaseStoreFail_Cause();
void BaseStoreFail_Clear();
// The learner's words for a cause ("磁盘已满，没有空间了" ...); empty for none.
const char* BaseStoreFail_Text(int cause);
// One message box of the program's own text, with the caller's title: what
// the learner just did could not be saved into the file at path (a program
// path, named from the program folder on, "\Sentence\Daily01.vub"),
// why (the cause of the last failed store), and that the file was left as
// it was. Returns 1. Says nothing of BASE_STORE_LOOK (a transaction the
// look's guard refused, core/file/base_trans.h): the look's box says it.
int BaseStoreFail_Say(const char* title, const char* path);
