// The word aggregation of the word summary screen.
#include "screens/summary/mass_pile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/ui/dupe_chin.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/meet_text.h"
#include "core/ui/progress.h"
#include "core/text.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/hooks_lib.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "core/base_sys.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_rank.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/mass_tape.h"
#include "screens/summary/mass_temp.h"
#include "screens/summary/mass_word.h"

#define MASS_PILE_BARS 30

static const DataCharField kSentFields[] = {{"DC", 30}, {"CY", 40}, {"CH", 5},  {"JX", 4},
                                            {"JK", 12}, {"ZP", 3},  {"XM", 3}, {"CY", 1}};
static const DataCharField kWordFields[] = {{"DC", 30}, {"CP", 4}, {"CH", 5}, {"JX", 4}, {"JK", 12},
                                            {"ZP", 3},  {"XM", 3}, {"YY", 1}, {"KY", 1}};

// ---------------------------------------------------------------------------
// One library's words

// Whether a Word record passes the row's word kind.
static int MassPileRace_Pass(const char* word, const char* row) {
    if (row[MASS_GNAW_QB_AT] == 'Y') return 1;
    if (row[MASS_GNAW_HX_AT] == 'Y' && word[GNAW_WORD_HX_AT] != 'Y') return 0;
    if (row[MASS_GNAW_SC_AT] == 'Y' && word[GNAW_WORD_SC_AT] != 'Y') return 0;
    return 1;
}

// The MassSent record of Word record k (bytes word) of the library.
static int MassPileRecord_Make(const char* word, long k, const char* row, const char* name, char* out) {
    char dc[GNAW_WORD_TEXT_LEN + 1], cy[GNAW_WORD_CHIN_LEN + 1], number[16];
    memcpy(dc, word + GNAW_WORD_DC_AT, GNAW_WORD_TEXT_LEN);
    dc[GNAW_WORD_TEXT_LEN] = 0;
    FieldSubtractWord_Decode(dc);
    if (dc[0] == ' ') return 0;
    memcpy(cy, word + GNAW_WORD_CY_AT, GNAW_WORD_CHIN_LEN);
    cy[GNAW_WORD_CHIN_LEN] = 0;
    FieldSubtract_Decode(cy);
    out[0] = ' ';
    memcpy(out + MASS_SENT_DC_AT, dc, 30);
    memcpy(out + MASS_SENT_CY_AT, cy, 40);
    snprintf(number, sizeof number, "%5ld", k);
    memcpy(out + MASS_SENT_CH_AT, number, 5);
    snprintf(number, sizeof number, "%4d", (int)GnawField_Number(word + GNAW_WORD_JS_AT, 4));
    memcpy(out + MASS_SENT_JX_AT, number, 4);
    MassField_Put(out, MASS_SENT_JK_AT, 12, name);
    memcpy(out + MASS_SENT_ZP_AT, row + MASS_GNAW_ZP_AT, 6);
    out[MASS_SENT_YY_AT] = memcmp(word + GNAW_WORD_WAVE_AT, "        ", WAVE_PAIR_LEN) != 0 ? 'Y' : 'N';
    return 1;
}

// The ticked libraries the summary left out as cut short.
static int gMassPileHarmed = 0;

int MassPileCopyWord_Back(std::string* words, std::string* records) {
    char row[MASS_GNAW_RECORD_LEN + 1], name[16], path[MAX_PATH];
    if (!MassGnawRow_Read(gListOneCurr, row) || row[MASS_GNAW_XD_AT] != 'Y') return 0;
    int start = (int)MassField_Number(row, MASS_GNAW_JQ_AT, 4) - 1;
    int end = (int)MassField_Number(row, MASS_GNAW_JZ_AT, 4) - 1;
    MassField_Take(row, MASS_GNAW_JK_AT, 12, name);
    if (!MassGnaw_Path(name, path) || !BaseFile_Exist(path)) return 0;
    // Every ticked library is pictured, gathered or not: the panel's
    // writers take the one ticked alone from this summary.
    BodyLookPile_Take(path);
    if (start > end) return 0;
    // A library cut short would list its words with clips it no longer
    // holds: it is left out, said.
    if (!BodyLookWhole_Sure(path, "它的单词没有汇总")) {
        gMassPileHarmed++;
        return FuncFail_Flag(0, "MassPileCopyWord_Back");
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0;
    int ok = BaseFileOpen_READ(path, &file);
    if (ok) {
        ok = GnawStruData_Take(file, "Word", &count, &length) && length == GNAW_WORD_RECORD_LEN &&
             MassFile_Load(file, gGnawWordDataStart, count * length, words);
        BaseFile_Close(file);
    }
    char record[MASS_SENT_RECORD_LEN];
    for (DWORD k = 0; ok && k < count; k++) {
        const char* word = words->data() + k * length;
        int js = (int)GnawField_Number(word + GNAW_WORD_JS_AT, 4);
        if (js < start || js > end || !MassPileRace_Pass(word, row)) continue;
        if (MassPileRecord_Make(word, (long)k, row, name, record)) records->append(record, MASS_SENT_RECORD_LEN);
    }
    return FuncFail_Flag(ok, "MassPileCopyWord_Back");
}

// ---------------------------------------------------------------------------
// The insertion sort

int MassPileIndex_Seek(const std::vector<int>& index, const std::string& records, const void* key,
                       MassIndexCompare compare, int* position) {
    int c = (int)index.size();
    *position = 0;
    if (c == 0) return 1;
    int lo = 1, hi = c, mid = 1, last = 0;
    for (;;) {
        mid = (lo + hi) / 2;
        last = compare(records, index[mid - 1], key);
        if (last == 0 || lo == hi) break;
        if (mid != lo) {
            if (last > 0) lo = mid; else hi = mid;
        } else {
            lo = hi;
        }
    }
    int p = mid - 1;
    if (last == 0) {
        *position = p;
        return 1;
    }
    int j = p - 1 > 0 ? p - 1 : 0, stop = p + 2 < c ? p + 2 : c;
    while (j < stop && compare(records, index[j], key) >= 0) j++;
    *position = j;
    return 1;
}

int MassPileMake_Index(HDC dc, const std::string& records, int length, MassIndexCompare compare,
                       std::vector<int>* index) {
    int count = (int)(records.size() / (size_t)length);
    index->clear();
    index->reserve((size_t)count);
    ProgressRow_Init(dc, (uint32_t)count, MASS_PILE_BARS);
    uint32_t shown = 0;
    for (int n = 0; n < count; n++) {
        int p = 0;
        MassPileIndex_Seek(*index, records, records.data() + (size_t)n * length, compare, &p);
        index->insert(index->begin() + p, n);
        // The row is drawn again only when one more bar fills.
        uint32_t bars = (uint32_t)((uint64_t)(n + 1) * MASS_PILE_BARS / (uint32_t)count);
        if (bars != shown) ProgressRow_Draw(dc, (uint32_t)(n + 1));
        shown = bars;
    }
    ProgressRow_Clear(dc);
    return 1;
}

// Key (a record's bytes) against the word and meaning of record entry.
static int MassPileKey_Compare(const std::string& records, int entry, const void* key) {
    const char* k = (const char*)key + MASS_SENT_DC_AT;
    return memcmp(k, records.data() + (size_t)entry * MASS_SENT_RECORD_LEN + MASS_SENT_DC_AT, 70);
}

// The next record of one library's sorted run in the merge.
struct MassPileHead {
    const char* at;
    const char* end;
    int run;
};

// Whether head a's record goes behind b's: by key, equal keys in the order
// of their libraries.
static bool MassPileHead_Behind(const MassPileHead& a, const MassPileHead& b) {
    int c = memcmp(a.at, b.at, MASS_SENT_KEY_LEN);
    return c != 0 ? c > 0 : a.run > b.run;
}

int MassPile_Merge(const std::vector<std::string>& runs, std::vector<const char*>* merged) {
    std::vector<MassPileHead> heads;
    size_t total = 0;
    for (size_t r = 0; r < runs.size(); r++) {
        size_t count = runs[r].size() / MASS_SENT_RECORD_LEN;
        total += count;
        if (count > 0) heads.push_back({runs[r].data(), runs[r].data() + count * MASS_SENT_RECORD_LEN, (int)r});
    }
    merged->clear();
    merged->reserve(total);
    // The heap's top is the head whose record comes first.
    std::make_heap(heads.begin(), heads.end(), MassPileHead_Behind);
    while (!heads.empty()) {
        std::pop_heap(heads.begin(), heads.end(), MassPileHead_Behind);
        MassPileHead& head = heads.back();
        merged->push_back(head.at);
        head.at += MASS_SENT_RECORD_LEN;
        if (head.at < head.end)
            std::push_heap(heads.begin(), heads.end(), MassPileHead_Behind);
        else
            heads.pop_back();
    }
    return 1;
}

int MassPileSent_Save(const char* name, const std::vector<const char*>& records) {
    return FuncFail_Flag(MassTempRecords_Save(name, kSentFields, 8, records), "MassPileSent_Save");
}

// The marker and range boxes walk through the ticked libraries.
static void MassPileRow_Show(HDC dc, int row) {
    if (row < gListOneTop || row >= gListOneTop + 5) {
        gListOneTop = row;
        MassGnawList_Show(dc);
        ListScrollTop_Set();
    }
    MassGnawCurrMark_Show(dc);
    MassGnawRange_Show(dc);
    MassGnawCurrRace_Show(dc);
}

int MassPile_Execute(HDC dc, std::vector<std::string>* runs) {
    // The working buffers serve every library in turn: memory taken anew
    // for each would leave holes between the runs and touch fresh pages.
    std::string words, one;
    std::vector<int> index;
    size_t used = 0;
    gMassPileHarmed = 0;
    BodyLookPile_Begin(&gMassPileStale);
    for (int i = 0; i < gListOneCount; i++) {
        gListOneCurr = i;
        one.clear();
        if (!MassPileCopyWord_Back(&words, &one)) continue;
        MassPileRow_Show(dc, i);
        MassPileMake_Index(dc, one, MASS_SENT_RECORD_LEN, MassPileKey_Compare, &index);
        // Each run a piece of memory of its own, that of the earlier
        // summary's run in its place when it is large enough: one growing
        // table of all the libraries would be copied at every doubling.
        if (used == runs->size()) runs->emplace_back();
        std::string& run = (*runs)[used++];
        run.clear();
        run.reserve(one.size());
        for (int n : index) run.append(one.data() + (size_t)n * MASS_SENT_RECORD_LEN, MASS_SENT_RECORD_LEN);
    }
    runs->resize(used);
    return 1;
}

// ---------------------------------------------------------------------------
// The word list's table

int MassWordOne_Add(std::string* table, const char* word, int count, long ch, int jx, const char* key, int clips,
                    int bare) {
    if (table->size() >= (size_t)MASS_WORD_MOST * MASS_WORD_RECORD_LEN) return 0;
    char text[GNAW_WORD_TEXT_LEN + 1];
    snprintf(text, sizeof text, "%.30s", word);
    int n = 1;
    MeetPhraseWord_Count(text, &n);
    int frequency = n > 1 ? (count + n - 1) / n : count;
    if (frequency > MASS_WORD_FREQ_MOST) frequency = MASS_WORD_FREQ_MOST;
    char record[MASS_WORD_RECORD_LEN + 16];
    snprintf(record, sizeof record, " %.30s%4d%5ld%4d%.18s%c ", word, frequency, ch, jx, key,
             bare == 0 ? 'Y' : clips == 0 ? 'N' : 'S');
    table->append(record, MASS_WORD_RECORD_LEN);
    return 1;
}

// The word list's records of the merged occurrences: one per word, with
// its frequency, first meaning and library, and its store mark.
static void MassWordList_Take(const std::vector<const char*>& sent, std::string* words) {
    words->clear();
    size_t n = sent.size();
    const char* group = nullptr;
    int members = 0, clips = 0, bare = 0, jx = 0;
    long ch = 0;
    for (size_t i = 0; i <= n; i++) {
        const char* r = i < n ? sent[i] : nullptr;
        if (group != nullptr && (r == nullptr || memcmp(r + MASS_SENT_DC_AT, group + MASS_SENT_DC_AT, 30) != 0)) {
            MassWordOne_Add(words, group + MASS_SENT_DC_AT, members, ch, jx, group + MASS_SENT_JK_AT, clips, bare);
            group = nullptr;
        }
        if (r == nullptr) break;
        int rjx = (int)MassField_Number(r, MASS_SENT_JX_AT, 4);
        if (group == nullptr) {
            group = r;
            members = clips = bare = 0;
            ch = MassField_Number(r, MASS_SENT_CH_AT, 5);
            jx = rjx;
        } else if (memcmp(r + MASS_SENT_JK_AT, group + MASS_SENT_JK_AT, 18) == 0 && rjx < jx) {
            jx = rjx;
        }
        members++;
        if (r[MASS_SENT_YY_AT] == 'Y') clips++;
        if (r[MASS_SENT_YY_AT] == 'N') bare++;
    }
}

int MassWordMake_File(int* count) {
    *count = 0;
    std::string sent, words;
    int ok = MassTemp_Load(MASS_SENT_NAME, MASS_SENT_RECORD_LEN, &sent);
    std::vector<const char*> records;
    for (size_t at = 0; ok && at < sent.size(); at += MASS_SENT_RECORD_LEN) records.push_back(sent.data() + at);
    if (ok) MassWordList_Take(records, &words);
    ok = ok && MassTemp_Save(MASS_WORD_NAME, kWordFields, 9, words);
    if (ok) *count = (int)(words.size() / MASS_WORD_RECORD_LEN);
    return FuncFail_Flag(ok, "MassWordMake_File");
}

// The words that begin with no letter moved behind the others; 1 when
// some were moved.
static int MassWordNumber_Move(std::string* words) {
    size_t c = words->size() / MASS_WORD_RECORD_LEN, s = 0;
    while (s < c && (signed char)(*words)[s * MASS_WORD_RECORD_LEN + MASS_WORD_DC_AT] < 65) s++;
    if (s == 0 || s >= c) return 0;
    *words = words->substr(s * MASS_WORD_RECORD_LEN) + words->substr(0, s * MASS_WORD_RECORD_LEN);
    return 1;
}

int MassWordNumber_End() {
    std::string words;
    int ok = MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words);
    if (ok && MassWordNumber_Move(&words)) ok = MassTemp_Rewrite(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, 0, words);
    return FuncFail_Flag(ok, "MassWordNumber_End");
}

// The new summary's two tables, each built whole under a working name,
// then both put in the place of the earlier ones: a summary that fails
// leaves the earlier pair as it was. *failed names the table whose
// writing failed.
#define MASS_SENT_WORK_NAME "MassSnew.tmp"
#define MASS_WORD_WORK_NAME "MassWnew.tmp"
#define MASS_SENT_ASIDE_NAME "MassSold.tmp"

// The earlier sentence table is kept aside until the new word table is in
// place, and put back when it is not: a failed step (whose rename may have
// happened all the same) ends with the earlier pair or the new one, never a
// new sentence table beside an earlier word table. Should even that fail,
// the earlier word table goes, and no words are shown.
static int MassPileTables_Swap(const char* sentWork, const char* wordWork, const char* sentPath,
                               const char* wordPath, const char* aside, const char** failed) {
    FileExist_Delete(aside);
    *failed = MASS_SENT_NAME;
    int ok = (!BaseFile_Exist(sentPath) || BaseFile_Replace(sentPath, aside)) && BaseFile_Replace(sentWork, sentPath);
    if (ok) *failed = MASS_WORD_NAME;
    ok = ok && BaseFile_Replace(wordWork, wordPath);
    if (BaseFile_Exist(wordWork)) {
        if (BaseFile_Exist(aside))
            BaseFile_Replace(aside, sentPath);
        else if (!BaseFile_Exist(sentWork))
            FileExist_Delete(sentPath);  // there was no earlier pair
        if (BaseFile_Exist(aside)) FileExist_Delete(wordPath);
    }
    FileExist_Delete(aside);
    return ok;
}

static int MassPileTables_Put(const std::vector<const char*>& sent, const std::string& words, const char** failed) {
    char sentWork[MAX_PATH], wordWork[MAX_PATH], sentPath[MAX_PATH], wordPath[MAX_PATH], aside[MAX_PATH];
    *failed = MASS_SENT_NAME;
    int ok = VeerTemp_Path(MASS_SENT_WORK_NAME, sentWork) && VeerTemp_Path(MASS_WORD_WORK_NAME, wordWork) &&
             VeerTemp_Path(MASS_SENT_NAME, sentPath) && VeerTemp_Path(MASS_WORD_NAME, wordPath) &&
             VeerTemp_Path(MASS_SENT_ASIDE_NAME, aside) && MassPileSent_Save(MASS_SENT_WORK_NAME, sent);
    if (ok) {
        *failed = MASS_WORD_NAME;
        ok = MassTemp_Save(MASS_WORD_WORK_NAME, kWordFields, 9, words);
    }
    ok = ok && MassPileTables_Swap(sentWork, wordWork, sentPath, wordPath, aside, failed);
    FileExist_Delete(sentWork);
    FileExist_Delete(wordWork);
    return ok;
}

// ---------------------------------------------------------------------------
// The aggregate button and action

int MassPilePush_Valid(HDC dc) {
    std::string rows;
    int ok = MassTemp_Load(MASS_GNAW_NAME, MASS_GNAW_RECORD_LEN, &rows), any = 0;
    for (size_t i = 0; ok && !any && i * MASS_GNAW_RECORD_LEN < rows.size(); i++)
        any = rows[i * MASS_GNAW_RECORD_LEN + MASS_GNAW_XD_AT] == 'Y';
    MassPushEnable_Set(dc, MASS_PUSH_PILE, any);
    return FuncFail_Flag(ok, "MassPilePush_Valid");
}

// Steps 1 and 2: everything that shows the old words is emptied.
static void MassPileShown_Clear(HDC dc) {
    MassPushEnable_Set(dc, MASS_PUSH_PILE, 0);
    gListTwoCount = 0;
    MassWordList_Show(dc, 1);
    MassWordCount_Show(dc);
    gGnawWordText[0] = 0;
    MassWood_Show(dc);
    gPageLineCount = gListThreeCount = 0;
    MassRankPage_Renew(dc);
    for (int i = MASS_PUSH_BY_WORD; i <= MASS_PUSH_BY_FREQ; i++) {
        gScreenPush[i].On = 0;
        gScreenPush[i].Enabled = 1;
        MassPushOne_Show(dc, i);
    }
    MassPushEnable_Set(dc, MASS_PUSH_TAPE, 0);
    MassPushEnable_Set(dc, MASS_PUSH_EARS, 0);
}

// The summary's memory, kept from one summary to the next while the screen
// is open: the libraries' sorted runs and the merged order of their
// records. Taken anew for every summary, its tens of megabytes came as
// fresh pages (whose first touch costs more than the work on their records)
// or as pages the allocator happened to keep, so that a summary's time
// followed the allocator's thresholds rather than the number of libraries.
static std::vector<std::string> gMassPileRuns;
static std::vector<const char*> gMassPileOrder;

void MassPileMemory_Free() {
    std::vector<std::string>().swap(gMassPileRuns);
    std::vector<const char*>().swap(gMassPileOrder);
}

int MassPilePush_Echo(HWND wnd, HDC dc) {
    // The chosen library as it is now: one damaged since the screen opened
    // is refused as the start refuses it, and the summary shown stays.
    char chosen[MAX_PATH];
    if (!GnawJKname_Sure(gBodyJKname, chosen)) return FuncFail_Flag(0, "MassPilePush_Echo");
    MassPileShown_Clear(dc);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_WAIT)));
    DupeChin13Text_Out(dc, 600, 470, "正在汇总，请稍候……", RGB(0, 0, 0));
    int curr = gListOneCurr;
    BaseStoreFail_Clear();
    std::string words;
    int gathered = MassPile_Execute(dc, &gMassPileRuns);
    gListOneCurr = curr;
    MassGnawCurr_Reveal(dc);
    MassGnawCurrMark_Show(dc);
    MassGnawCount_Show(dc);
    MassGnawRange_Show(dc);
    MassGnawCurrRace_Show(dc);
    MassPile_Merge(gMassPileRuns, &gMassPileOrder);
    MassWordList_Take(gMassPileOrder, &words);
    MassWordNumber_Move(&words);
    const char* failed = MASS_SENT_NAME;
    int ok = gathered && MassPileTables_Put(gMassPileOrder, words, &failed);
    gListTwoCount = ok ? (int)(words.size() / MASS_WORD_RECORD_LEN) : 0;
    gListTwoTop = 0;
    ListScrollTopTwo_Set();
    gListTwoCurr = 0;
    MassWordList_Show(dc, 1);
    MassWordCount_Show(dc);
    MassPushRadio_Pick(dc, MASS_PUSH_BY_WORD);
    MassWordCurr_Change(dc, 0);
    MassTapePushSet_Valid(dc);
    MassPushEnable_Set(dc, MASS_PUSH_PILE, 1);
    MassCursor_Renew(wnd);
    gMassPileStale = 0;
    char path[MAX_PATH];
    if (!ok && BaseStoreFail_Cause() != BASE_STORE_NONE &&
        VeerTemp_Path(failed, path)) {
        // The summary's tables could not be written (a full or read-only
        // "\Temp\"): said as such, not taken for a range without words.
        BaseStoreFail_Say("[提示]单词汇总没有完成", path);
    } else if (gListTwoCount == 0 && (!gMassPileRuns.empty() || gMassPileHarmed == 0)) {
        // Not said when every ticked library was left out as cut: its box
        // said the summary went on without it, and no range was empty.
        PlayBack_Voice("VubDing.wav");
        BaseMessage_Show("[提示]在汇总范围内未找单词", "请检查汇总范围及词义准备。");
    }
    return FuncFail_Flag(ok, "MassPilePush_Echo");
}
