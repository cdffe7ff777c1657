// Removing unreferenced audio from the library under maintenance.
#include "screens/maintenance/keep_tidy.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/progress.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/gnaw_work.h"
#include "library/wave_file.h"
#include "screens/maintenance/keep_menu.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_shell.h"

#define KEEP_TIDY_TITLE "[提示]整理句库冗余语音"

char* KeepTidyMega_Text(DWORD bytes, char* text) {
    unsigned long tenths = (unsigned long)((unsigned long long)bytes * 10 / 1048576);
    snprintf(text, 24, "%0lu.%0lu", tenths / 10, tenths % 10);
    return text;
}

// The state of one rewrite: the two open files and the write position.
struct KeepTidyCopy {
    HANDLE library, copy;
    DWORD size;      // the library's size
    DWORD position;  // where the next block of the copy goes
    int blanked;
    std::map<GnawClipBlock, GnawClipBlock> moved;  // each block copied, to its place in the copy
};

// Copies the clip of the 8-byte field at offset of the library into the
// copy and writes its new range there; a reference outside the library is
// blanked in the copy. A block that several records share is copied once
// and all of them refer to that copy, so the rewrite takes every byte that
// no record uses and adds none.
static int KeepTidyPair_Copy(KeepTidyCopy* t, DWORD offset) {
    char pair[WAVE_PAIR_LEN + 1];
    GnawClipBlock block;
    if (!BaseFileBYTE_Read(t->library, offset, pair, WAVE_PAIR_LEN)) return 0;
    if (!GnawClipPair_Block(pair, &block)) return 1;
    if (block.first < KEEP_TIDY_FIXED || block.second >= t->size) {
        t->blanked++;
        memset(pair, ' ', WAVE_PAIR_LEN);
        return BaseFileWrite_BYTE(t->copy, offset, pair, WAVE_PAIR_LEN);
    }
    auto known = t->moved.find(block);
    if (known != t->moved.end())
        return BaseFileWrite_BYTE(t->copy, offset, WavShift_Byte(pair, known->second.first, known->second.second),
                                  WAVE_PAIR_LEN);
    DWORD start = 0, end = 0;
    if (!WaveTailStart_Take(t->copy, t->position, &start) ||
        !FileSomeCopy_Tail(t->library, t->copy, block.first, block.second, start, &end))
        return 0;
    t->position = end + 1;
    t->moved[block] = {start, end};
    return BaseFileWrite_BYTE(t->copy, offset, WavShift_Byte(pair, start, end), WAVE_PAIR_LEN);
}

// The clips of every record of a table; the progress row runs from base
// over span.
static int KeepTidyTable_Copy(HDC dc, KeepTidyCopy* t, int sent, uint32_t base, uint32_t span) {
    static const DWORD kSentAt[] = {GNAW_SENT_WAVE1_AT, GNAW_SENT_WAVE2_AT, GNAW_SENT_WAVE3_AT};
    static const DWORD kWordAt[] = {GNAW_WORD_WAVE_AT};
    const DWORD* at = sent ? kSentAt : kWordAt;
    int fields = sent ? 3 : 1;
    DWORD count = 0, length = 0;
    if (!GnawStruData_Take(t->library, sent ? "Sent" : "Word", &count, &length)) return 0;
    for (DWORD n = 1; n <= count; n++) {
        DWORD record = 0;
        if (!GnawRecord_At(t->library, sent, n, 0, &record)) return 0;
        for (int k = 0; k < fields; k++)
            if (!KeepTidyPair_Copy(t, record + at[k])) return 0;
        ProgressRow_Draw(dc, base + n * span / count);
    }
    return 1;
}

// The copy's name: the library's with ".tmp" for its extension.
static void KeepTidyCopy_Path(const char* path, char* copyPath) {
    size_t n = strlen(path);
    snprintf(copyPath, MAX_PATH, "%.*s.tmp", (int)(n >= 4 ? n - 4 : n), path);
}

int KeepTidyGnaw_Build(HDC dc, const char* path, int* blanked) {
    *blanked = 0;
    char copyPath[MAX_PATH];
    KeepTidyCopy_Path(path, copyPath);
    KeepTidyCopy t = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, 0, KEEP_TIDY_FIXED, 0, {}};
    FileExist_Delete(copyPath);
    int ok = BaseFile_Create(copyPath) && BaseFileOpen_READ_WRITE(copyPath, &t.copy) &&
             BaseFileOpen_READ(path, &t.library) && BaseGetFile_Size(t.library, &t.size);
    DWORD end = 0;
    ok = ok && t.size > KEEP_TIDY_FIXED && FileSomeCopy_Tail(t.library, t.copy, 0, KEEP_TIDY_FIXED, 0, &end);
    ok = ok && KeepTidyTable_Copy(dc, &t, 1, 10, 50) && KeepTidyTable_Copy(dc, &t, 0, 60, 40);
    if (t.library != INVALID_HANDLE_VALUE) BaseFile_Close(t.library);
    if (t.copy != INVALID_HANDLE_VALUE) ok = BaseFile_Close(t.copy) && ok;
    // The copy holds no dust: it takes the library's place with its dust
    // size 0 in the same step, never a tidy library still counting dust.
    ok = ok && GnawDustSize_Save(copyPath, 0);
    // The library is replaced only by a whole copy; the replacement itself
    // leaves it either old or new.
    if (ok) return FuncFail_Flag(GnawFileNew_Replace(copyPath, path) && ((*blanked = t.blanked), 1),
                                 "KeepTidyGnaw_Build");
    FileExist_Delete(copyPath);
    return FuncFail_Flag(0, "KeepTidyGnaw_Build");
}

int KeepTidyCopyAll_Delete() {
    char pattern[MAX_PATH], path[MAX_PATH], name[MAX_PATH];
    HANDLE search = INVALID_HANDLE_VALUE;
    BaseFindFirst_File(LinkCurr_Dir(pattern, "\\Sentence\\", "*.tmp"), &search, name);
    if (search == INVALID_HANDLE_VALUE) return 1;
    do {
        if (name[0] != 0) BaseFile_Delete(LinkCurr_Dir(path, "\\Sentence\\", name));
    } while (BaseFindNext_File(search, name));
    BaseFind_Close(search);
    return 1;
}

int KeepMenuPushTidy_Echo(HWND wnd, HDC dc, int index) {
    char path[MAX_PATH], text[120], old[24], now[24];
    long dust = 0;
    int ok = KeepGnaw_Path(path);
    if (ok && !GnawDustSize_Read(path, &dust)) dust = 0;
    DWORD oldSize = 0, newSize = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (ok && (unsigned long long)(dust > 0 ? dust : 0) * 10 / 1048576 == 0) {
        BaseMessage_Show(KEEP_TIDY_TITLE, "本句库无冗余语音，无需整理。");
        KeepPushMenu_Restore(dc, index);
        return 1;
    }
    if (ok) {
        snprintf(text, sizeof text, "本句库有%sMB冗余语音，整理吗？", KeepTidyMega_Text((DWORD)dust, old));
        // The library rebuilt is the one the run works on, as the question
        // left it, or none.
        ok = BaseMessageYesNo_Ask(KEEP_TIDY_TITLE, text) && KeepGnawAsked_Sure(dc);
    }
    if (ok && BaseFileOpen_READ(path, &file)) {
        BaseGetFile_Size(file, &oldSize);
        BaseFile_Close(file);
    }
    int blanked = 0;
    if (ok && oldSize >= KEEP_TIDY_FIXED) {
        GnawWaitCursor_Show();
        ProgressRow_Init(dc, 100, 28);
        ProgressRow_Draw(dc, 10);
        BaseStoreFail_Clear();
        ok = KeepTidyGnaw_Build(dc, path, &blanked);
        ProgressRow_Clear(dc);
        KeepFilePath_Show(dc);
        if (BaseFileOpen_READ(path, &file)) {
            BaseGetFile_Size(file, &newSize);
            BaseFile_Close(file);
        }
        GnawArrowCursor_Show();
        if (ok) {
            int n = snprintf(text, sizeof text, "句库文件大小从%s整理为%sMB。", KeepTidyMega_Text(oldSize, old),
                             KeepTidyMega_Text(newSize, now));
            // References outside the file cannot be copied: the learner is
            // told how many were left blank.
            if (blanked > 0) snprintf(text + n, sizeof text - n, "%d个无效语音引用已清空。", blanked);
            BaseMessage_Show("[提示]句库冗余语音整理完毕", text);
        } else if (!KeepStoreFail_Say(KEEP_TIDY_TITLE, path)) {
            BaseMessage_Show(KEEP_TIDY_TITLE, "整理没有完成，句库保持原样。");
        }
    }
    KeepPushMenu_Restore(dc, index);
    return ok;
}
