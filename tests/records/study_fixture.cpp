// Shared pieces of the study-record tests.
#include "tests/records/study_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/base_sys.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "core/link.h"
#include "records/dawn_level.h"
#include "records/hooks_rec.h"
#include "records/hooks_study.h"
#include "records/inch_window.h"
#include "records/loon_user.h"
#include "tests/core/fault_sweep.h"

// Builds the starting state of a study-record test, then reads or rewrites tables of the personal
// file as host bytes, past the record functions. SetUp installs two hooks that return the static
// values below, so StudyChosen_Set and StudySentence_Set take effect at the next hook call. The
// table readers and StudyRecords_Put must agree on the header layout and on the scrambler of each
// table, which StudyTable_Three picks by name. StudyCrash_Check repeats one operation under
// injected faults and compares whole file images with those before and after an undisturbed run.
static std::string gStudyChosen;
static int gStudySentence = -1;

// The pointer leads into gStudyChosen's own buffer, so one kept across a later StudyChosen_Set may
// be stale.
static const char* StudyChosen_Take() { return gStudyChosen.c_str(); }
static int StudySentence_Take() { return gStudySentence; }

void StudyChosen_Set(const char* name) { gStudyChosen = name; }
void StudySentence_Set(int sentence) { gStudySentence = sentence; }

static bool StudyUser_Make() { return !RecTestUser_Make("QivUse01.dat", "Tester", "secret").empty(); }

void StudyTest::SetUp() {
    RecordsTest::SetUp();
    // The developer dumps' viewer copies go to this program folder.
    PlatViewerFolder_Set(gBaseProgramDir);
    GnawStruSite_Init();
    gStudyChosen.clear();
    gStudySentence = -1;
    HookBodyJKname_Set(StudyChosen_Take);
    HookScreenSentCurr_Set(StudySentence_Take);
    HookDageFindWord_Set(nullptr);
    HookDageStru_Set(nullptr);
    gInchOpen = 0;
    gInchWnd = nullptr;
    Dawn_Init();
    // The user and his hashed password are made once per test program and
    // copied: these tests are about his study records.
    ASSERT_TRUE(TestTemplate_Fill("study", StudyUser_Make));
    user_ = TestProgram_Path("User", "QivUse01.dat");
    // No login runs here: the bare name goes straight into gLoonUserFile, while user_ holds the
    // full program path of the same file.
    strcpy(gLoonUserFile, "QivUse01.dat");
}

void StudyTest::TearDown() {
    HookScreenSentCurr_Set(nullptr);
    HookDageFindWord_Set(nullptr);
    HookDageStru_Set(nullptr);
    // A test that ended early on a failed ASSERT may leave a fault armed; it must not hit the
    // teardown's writes or the next test.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    RecordsTest::TearDown();
}

std::string StudyLibrary_Make(const char* name, int volume, int lesson, const std::vector<std::string>& sentences,
                              const std::vector<std::vector<StudyWord>>& words, const char* kind, const char* title,
                              const char* mode) {
    std::string path = TestProgram_Path("Sentence", name);
    const char* p = path.c_str();
    char stamp[GNAW_SING_LEN + 1];
    // The chain stops at its first failure and ok guards every later step, so a half-built library
    // is reported as an empty path, though its file may remain on disk.
    bool ok = GnawCreateEmpty_File(p) && GnawCreateSent_Stru(p, gGnawSentHeadStart, gGnawSentDataStart) &&
              GnawCreateWord_Stru(p, gGnawWordHeadStart, gGnawWordDataStart) && GnawMainVers_Save(p, "v1.1") &&
              GnawTinyVers_Save(p, "00") && GnawSingParts_Make('X', "260305090507", volume, lesson, stamp) &&
              GnawSingSing_Save(p, stamp) && GnawDustSize_Save(p, 0);
    if (ok && kind[0] != 0) ok = GnawGwjmBasePara_Save(p, "分类", kind);
    if (ok && title[0] != 0) ok = GnawGwjmBasePara_Save(p, "英文标题", title);
    if (ok && mode[0] != 0) ok = GnawGwjmBaseMode_Save(p, mode);
    for (size_t i = 0; ok && i < sentences.size(); i++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", sentences[i].c_str());
        // Sentence numbers count from 0 and records from 1: for i = 2 the number 2 goes into
        // record 3.
        gGnawSentNumber = (int32_t)i;
        ok = GnawFillOne_Sent(p, (int)i + 1);
    }
    // The sentences are stored by position and their count is set once at the end; the words below
    // are appended one by one without such a step.
    ok = ok && GnawFillRec_Num(p, "Sent", (DWORD)sentences.size());
    for (size_t i = 0; ok && i < words.size(); i++) {
        for (const StudyWord& w : words[i]) {
            GnawCurrWord_Clear();
            // The outer index ties a word to the sentence of the same number, so words may be
            // shorter than sentences but should not be longer.
            gGnawWordSentNumber = (int32_t)i;
            gGnawWordPlace = w.place;
            snprintf(gGnawWordText, sizeof gGnawWordText, "%s", w.text);
            snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", w.text);
            snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", w.meaning);
            gGnawWordIsCore = w.core ? 1 : 0;
            ok = ok && GnawWordNext_Save(p);
        }
    }
    // The current word and sentence are shared globals; cleared, they cannot pass the last values
    // stored here on to the code under test.
    GnawCurrWord_Clear();
    GnawCurrSent_Clear();
    return ok ? path : std::string();
}

std::string StudyLibraryCount_Make(const char* name, int volume, int lesson, int n) {
    std::vector<std::string> sentences;
    for (int i = 0; i < n; i++) sentences.push_back("Sentence number " + std::to_string(i) + ".");
    return StudyLibrary_Make(name, volume, lesson, sentences);
}

void StudyDate_Set(int year, int month, int day) {
    SYSTEMTIME time = {};
    time.wYear = (WORD)year;
    time.wMonth = (WORD)month;
    time.wDay = (WORD)day;
    time.wHour = 9;
    time.wMinute = 5;
    time.wSecond = 7;
    PlatHeadless_SetLocalTime(time);
}

std::string StudyToday() {
    // Ten characters of "YYYY.MM.DD" and the closing zero.
    char date[11] = {0};
    BaseGetCurr_Date(date);
    return date;
}

// The choice has to match the scrambler the program uses for the table; with the wrong one the
// fields decode to nonsense instead of failing.
static bool StudyTable_Three(const char* table) {
    return strcmp(table, "Diet") == 0 || strcmp(table, "Rare") == 0 || strcmp(table, "Config") == 0 ||
           strcmp(table, "Hono") == 0;
}

std::string StudyRecord(const std::string& user, const char* table, uint32_t n) {
    return RecTestRecord_Read(user, table, n, StudyTable_Three(table));
}

std::vector<std::string> StudyRecords(const std::string& user, const char* table) {
    std::vector<std::string> records;
    DWORD headAt = 0, dataAt = 0;
    if (!LoonStruData_Take(table, &headAt, &dataAt)) return records;
    std::string bytes = TestHostFile_Read(user);
    // The count is three bytes, low byte first: 2C 01 00 is 300. The casts to uint8_t keep a byte
    // of 0x80 or more from being sign-extended into the higher bits.
    uint32_t count = (uint8_t)bytes[headAt + 4] | (uint32_t)(uint8_t)bytes[headAt + 5] << 8 |
                     (uint32_t)(uint8_t)bytes[headAt + 6] << 16;
    uint32_t length = (uint8_t)bytes[headAt + 10] | (uint32_t)(uint8_t)bytes[headAt + 11] << 8;
    // A record must lie wholly inside the file, so a count larger than the data gives fewer
    // records, not a read past the end.
    for (uint32_t i = 0; i < count && dataAt + (i + 1) * length <= bytes.size(); i++) {
        std::string record = bytes.substr(dataAt + i * length, length);
        StudyTable_Three(table) ? FieldTableThree_Decode(record.data()) : FieldTableTwo_Decode(record.data());
        records.push_back(record);
    }
    return records;
}

std::string StudyField(const std::string& user, const char* table, uint32_t n, int at, int width) {
    std::string record = StudyRecord(user, table, n);
    return record.size() >= (size_t)(at + width) ? record.substr((size_t)at, (size_t)width) : std::string("<none>");
}

uint32_t StudyCount(const std::string& user, const char* table) { return RecTestCount_Read(user, table); }

void StudyRecords_Put(const std::string& user, const char* table, const std::vector<std::string>& records) {
    DWORD headAt = 0, dataAt = 0;
    ASSERT_TRUE(LoonStruData_Take(table, &headAt, &dataAt));
    std::string bytes = TestHostFile_Read(user);
    uint32_t length = (uint8_t)bytes[headAt + 10] | (uint32_t)(uint8_t)bytes[headAt + 11] << 8;
    for (size_t i = 0; i < records.size(); i++) {
        // One byte more than the record holds the closing zero; a longer text is cut to the record
        // length, a shorter one blank-padded before it is scrambled.
        std::vector<char> text(length + 1);
        snprintf(text.data(), text.size(), "%s", records[i].c_str());
        TextBlankTo_Len(text.data(), (int)length);
        StudyTable_Three(table) ? FieldTableThree_Code(text.data()) : FieldTableTwo_Code(text.data());
        bytes.replace(dataAt + i * length, length, text.data(), length);
    }
    uint32_t n = (uint32_t)records.size();
    // The same three bytes StudyRecords reads, low byte first. Old records past the new count keep
    // their bytes but are no longer counted.
    for (int b = 0; b < 3; b++) bytes[headAt + 4 + b] = (char)((n >> (8 * b)) & 0xFF);
    ASSERT_TRUE(TestHostFile_Write(user, bytes));
}

void StudyCrash_Check(const std::string& path, void (*reset)(), int (*op)()) {
    std::string oldBytes = TestHostFile_Read(path);
    reset();
    // Set after reset(), so that the writes counted below are meant to be op's own.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(op());
    int writes = BaseFileFault_TestCount();
    std::string newBytes = TestHostFile_Read(path);
    // If op changed nothing, the old and new images would be equal and the checks below could not
    // tell them apart.
    ASSERT_NE(newBytes, oldBytes);
    ASSERT_GT(writes, 2);
    // Copied now, while the loads are those of the undisturbed run and not of the faulted ones
    // below.
    const std::set<int> loads = FaultLoads_Tried();
    auto whole = [&](const char* how, int n) {
        HANDLE file = INVALID_HANDLE_VALUE;
        // Opening plays back a journal left by the interruption.
        ASSERT_TRUE(BaseFileOpen_READ(path.c_str(), &file)) << how << " " << n;
        BaseFile_Close(file);
        std::string bytes = TestHostFile_Read(path);
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << how << " at write " << n;
        // A number above the count lies beyond op's last write: with writes = 5, a stop at 6 cuts
        // nothing off, so only the new image will do.
        if (n > writes) {
            EXPECT_EQ(bytes, newBytes) << how << " once op returned";
        }
        EXPECT_FALSE(TestHostFile_Exists(path + ".journal")) << how << " " << n;
    };
    for (int n = 1; n <= writes; n++) {
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        reset();
        // Armed after reset(), so that the nth write to fail is one of op's and not one that puts
        // the state back.
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = op();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        whole("fail", n);
        // When op reports success despite the failed write, either image is accepted by whole(); a
        // reported failure must have left the old one.
        if (!ok) {
            EXPECT_TRUE(TestHostFile_Read(path) == oldBytes) << "failed run at write " << n;
        }

    }
    for (auto [n, seed] : FaultStop_Ways(writes)) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        reset();
        FaultStop_Run(n, seed, [&] { op(); });
        whole("stop", n);
    }
    for (int n : loads) {
        ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
        reset();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(BASE_READ_PAGE, n);
        EXPECT_EQ(op(), 0) << "page load " << n;
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        // Read without opening the file first, so no journal playback can hide a change.
        EXPECT_EQ(TestHostFile_Read(path), oldBytes) << "page load " << n;
    }
    // Only the file is put back; hooks and other state stay as the last run left them.
    ASSERT_TRUE(TestHostFile_Write(path, oldBytes));
}
