// Working helpers of the library modules.
#include "library/gnaw_work.h"

#include <cstring>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "platform/win_window.h"

// Bytes moved by one write of the replacement (one write carries at most
// 65,535 bytes).
#define GNAW_WORK_PIECE 61440u

// Copies every byte of the open source over the open target.
static int GnawFileBytes_Copy(HANDLE source, HANDLE target, DWORD size) {
    static char piece[GNAW_WORK_PIECE + 1];
    int ok = 1;
    for (DWORD at = 0; ok && at < size; at += GNAW_WORK_PIECE) {
        DWORD n = size - at < GNAW_WORK_PIECE ? size - at : GNAW_WORK_PIECE;
        ok = BaseFileBYTE_Read(source, at, piece, n) && BaseFileWrite_BYTE(target, at, piece, n);
    }
    return ok;
}

// The content of path replaced by that of newPath inside a transaction.
static int GnawFileBytes_Replace(const char* newPath, const char* path) {
    HANDLE source = INVALID_HANDLE_VALUE, target = INVALID_HANDLE_VALUE;
    DWORD size = 0;
    if (!BaseFileOpen_READ(newPath, &source)) return 0;
    int ok = BaseGetFile_Size(source, &size) && BaseFileTrans_Begin(path);
    if (!ok) {
        BaseFile_Close(source);
        return 0;
    }
    ok = BaseFileChange_Size(path, size) && BaseFileOpen_READ_WRITE(path, &target);
    if (ok) {
        ok = GnawFileBytes_Copy(source, target, size);
        BaseFile_Close(target);
    }
    BaseFile_Close(source);
    if (ok) {
        ok = BaseFileTrans_Commit(path);
    } else {
        BaseFileTrans_Abort(path);
    }
    return ok;
}

int GnawFileNew_Replace(const char* newPath, const char* path) {
    int ok = BaseFile_Exist(newPath), had = BaseFile_Exist(path);
    int renaming = ok && !had;
    if (ok) ok = had ? GnawFileBytes_Replace(newPath, path) : BaseFile_Rename(newPath, path);
    // A rename whose sync failed may have happened all the same: a failed
    // one leaves no file where there was none. A new file still under its
    // own name was never renamed, and what is at path then came from
    // elsewhere (a file that appeared there meanwhile): it stays.
    if (!ok && renaming && !BaseFile_Exist(newPath)) FileExist_Delete(path);
    FileExist_Delete(newPath);
    return FuncFail_Flag(ok, "GnawFileNew_Replace");
}

int GnawVubName_Walk(GnawVubVisitFunc visit, void* data) {
    char pattern[MAX_PATH], name[MAX_PATH];
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(LinkCurr_Dir(pattern, "\\Sentence\\", "*.vub"), &search, name);
    int more = search != INVALID_HANDLE_VALUE, whole = 1;
    while (more) {
        if (name[0] != 0 && !visit(name, data)) {
            whole = 0;
            break;
        }
        more = BaseFindNext_File(search, name);
    }
    if (search != INVALID_HANDLE_VALUE) BaseFind_Close(search);
    return whole;
}

int GnawTextLine_Write(HANDLE file, const char* line) {
    DWORD n = (DWORD)strlen(line);
    int ok = (n == 0 || BaseFileCurr_Write(file, line, n)) && FileCurrWrite_Enter(file);
    return FuncFail_Flag(ok, "GnawTextLine_Write");
}

void GnawWaitCursor_Show() { SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT))); }

void GnawArrowCursor_Show() { SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW))); }
