// Shared pieces of the library editing, list, upgrade, start-up and word
// audio tests.
#include "tests/library/book_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "tests/core/file/data_test_util.h"
#include "tests/core/fault_sweep.h"

// The new sentence takes the next free slot. Slots count from 1 but the stored number counts from
// 0: with 3 sentences present it gets number 3, goes to record 4, and the count becomes 4. The
// count is raised last, and only if the record was written, so a failed write never leaves the
// count naming a record that is not there.
bool BookTestSent_Add(const std::string& path, const BookTestSent& sent) {
    DWORD count = 0;
    if (!GnawReadRec_Num(path.c_str(), "Sent", &count)) return false;
    GnawCurrSent_Clear();
    snprintf(gGnawSentText, sizeof gGnawSentText, "%s", sent.text);
    snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", sent.chin);
    // explain and note may be null and are then stored as empty text; text and chin are printed as
    // they come, so they must not be null.
    snprintf(gGnawSentExplain, sizeof gGnawSentExplain, "%s", sent.explain ? sent.explain : "");
    snprintf(gGnawSentNote, sizeof gGnawSentNote, "%s", sent.note ? sent.note : "");
    gGnawSentWave1From = sent.wave[0][0], gGnawSentWave1To = sent.wave[0][1];
    gGnawSentWave2From = sent.wave[1][0], gGnawSentWave2To = sent.wave[1][1];
    gGnawSentWave3From = sent.wave[2][0], gGnawSentWave3To = sent.wave[2][1];
    gGnawSentNumber = (int32_t)count;
    return GnawFillOne_Sent(path.c_str(), (int)count + 1) && GnawFillRec_Num(path.c_str(), "Sent", count + 1);
}

// The count is read once, only to number the texts; BookTestSent_Add reads it afresh for each
// slot. With 2 sentences present and n 3, the texts say 2, 3 and 4, matching the stored numbers. A
// failure midway keeps the sentences already added.
bool BookTestSents_Add(const std::string& path, int n) {
    DWORD count = 0;
    GnawReadRec_Num(path.c_str(), "Sent", &count);
    for (int k = 0; k < n; k++) {
        char text[64];
        snprintf(text, sizeof text, "Sentence number %d has five words.", (int)count + k);
        if (!BookTestSent_Add(path, {text, "句子。", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr})) return false;
    }
    return true;
}

// js is stored as given and must be the number of a sentence, which BookTestSent_Add counts from
// 0. The word's record slot is left to GnawWordNext_Save, so no count is raised here.
bool BookTestWord_Add(const std::string& path, int js, int cs, const char* word, const char* chin, uint32_t start,
                      uint32_t end, const char* orig, int core) {
    GnawCurrWord_Clear();
    gGnawWordSentNumber = js;
    gGnawWordPlace = cs;
    snprintf(gGnawWordText, sizeof gGnawWordText, "%s", word);
    snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", chin);
    // A null orig means that the word is its own original form.
    snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", orig ? orig : word);
    gGnawWordWaveFrom = start;
    gGnawWordWaveTo = end;
    gGnawWordIsCore = core;
    return GnawWordNext_Save(path.c_str());
}

// The samples go through a WAV file in Temp, which every call writes over. If that write fails the
// append is not tried and the span comes back as 0-0, so look at the result before using start and
// end.
bool BookTestClip_Append(const std::string& path, size_t n, uint32_t* start, uint32_t* end, int seed) {
    std::string wave = TestProgram_Path("Temp", "clip.wav");
    DWORD a = 0, b = 0;
    bool ok = TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(n, seed))) &&
              WaveSaveToGnaw_Tail(path.c_str(), wave.c_str(), &a, &b);
    *start = a;
    *end = b;
    return ok;
}

// ---------------------------------------------------------------------------
// State

static const char* const kBookParaKeys[] = {"英文标题", "中文标题", "分类",     "模式",     "简称",   "总句库数",
                                            "篇幅",     "正音名",   "附音名",   "语音长度", "平均语速", "正音朗读",
                                            "附音朗读", "译音朗读", "单词朗读", "出版社",   "授权",   "主编",
                                            "编辑",     "翻译",     "编辑制作"};

// Up to n bytes of the file at a program path from offset at: the parts of
// a library a state hashes, without reading its five megabytes each time.
static std::string BookTestBytes_Read(const std::string& path, uintmax_t at, uintmax_t n) {
    std::ifstream in(TestHost_Path(path), std::ios::binary);
    std::string bytes(n, '\0');
    in.seekg((std::streamoff)at);
    in.read(bytes.data(), (std::streamsize)n);
    // A read past the file's end keeps just the bytes it got: asked for 43220 with 100 left, it
    // returns 100. A file that did not open gives an empty string.
    bytes.resize(in.gcount() > 0 ? (size_t)in.gcount() : 0);
    return bytes;
}

// Writes all that the tests compare of a library into one string, so two states are equal when
// versions, parameters, sentences, words, size, audio and cover agree. The sentence and word reads
// go through the gGnawSent and gGnawWord globals, so a caller loses what it had put there.
std::string BookTestLibrary_State(const std::string& path) {
    if (!TestHostFile_Exists(path)) return "missing";
    const char* p = path.c_str();
    char version[5], tiny[3], stamp[GNAW_SING_LEN + 1], value[GNAW_PARA_VALUE_MAX + 1], line[1400];
    // Starts at a value that shows up in the state if the read does not set it.
    long dust = -1;
    int cover = 0;
    std::string state;
    GnawMainVers_Read(p, version);
    GnawTinyVers_Read(p, tiny);
    GnawSingSing_Read(p, stamp);
    GnawDustSize_Read(p, &dust);
    GnawBookFaceGet_InBmp(p, &cover);
    snprintf(line, sizeof line, "%s %s [%s] dust %ld cover %d\n", version, tiny, stamp, dust, cover);
    state += line;
    for (const char* key : kBookParaKeys) {
        GnawGwjmBasePara_Read(p, key, value);
        state += std::string(key) + "=" + value + "\n";
    }
    DWORD sents = 0, words = 0;
    GnawReadRec_Num(p, "Sent", &sents);
    GnawReadRec_Num(p, "Word", &words);
    state += "sents " + std::to_string(sents) + " words " + std::to_string(words) + "\n";
    // Record numbers run from 1 to the count inclusive, unlike the sentence number printed after
    // the S.
    for (DWORD n = 1; n <= sents; n++) {
        GnawReadOne_Sent(p, (int)n);
        snprintf(line, sizeof line, "S%d|%s|%s|%s|%s|%u-%u|%u-%u|%u-%u|%d\n", gGnawSentNumber, gGnawSentText,
                 gGnawSentChin, gGnawSentExplain, gGnawSentNote, gGnawSentWave1From, gGnawSentWave1To,
                 gGnawSentWave2From, gGnawSentWave2To, gGnawSentWave3From, gGnawSentWave3To, gGnawSentWordCount);
        state += line;
    }
    for (DWORD n = 1; n <= words; n++) {
        GnawReadOne_Word(p, (int)n);
        snprintf(line, sizeof line, "W%d.%d|%s|%s|%s|%s|%u-%u|%d%d\n", gGnawWordSentNumber, gGnawWordPlace,
                 gGnawWordText, gGnawWordPhonetic, gGnawWordChin, gGnawWordOrig, gGnawWordWaveFrom, gGnawWordWaveTo,
                 gGnawWordIsNew, gGnawWordIsCore);
        state += line;
    }
    // The error_code form does not throw; a size that can't be read counts as 0, and the audio
    // part is then left out.
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(TestHost_Path(path), error);
    if (error) size = 0;
    state += "size " + std::to_string(size) + "\n";
    // Good only for states compared within one run of the program: std::hash promises no equal
    // values from one run to the next, so a state must not be stored as an expected text.
    std::hash<std::string> hash;
    if (size > GNAW_END_AT)
        state += "audio " + std::to_string(hash(BookTestBytes_Read(path, GNAW_END_AT, size - GNAW_END_AT)));
    // The cover's bytes count only while the library says it has one; without it, a change in that
    // area does not alter the state.
    if (cover) state += " face " + std::to_string(hash(BookTestBytes_Read(path, GNAW_COVER_AT, 43220)));
    return state;
}

std::string BookTestList_Path() { return TestProgram_Path("Temp", GNAW_FOOD_NAME); }

bool BookTestList_Make() { return GnawFoodCreate_File(BookTestList_Path().c_str()); }

std::vector<std::string> BookTestList_Names() {
    std::vector<std::string> names;
    for (const std::string& record : DataTestRecords_Take(BookTestList_Path())) {
        std::string name = record.substr(GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN);
        // The name is a fixed-width field filled out with blanks. For a field of blanks alone the
        // search gives npos, npos + 1 wraps to 0, and the whole name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

// ---------------------------------------------------------------------------
// Old layouts

std::string BookTestCoded(const char* text, int width, char* (*code)(char*)) {
    // One byte more than the field, for the terminator. Longer text is cut to width bytes, shorter
    // text is filled out, and then code, if any, changes the field in place. The result is taken
    // by length, so it has exactly width bytes even if coding made a zero byte; the callers'
    // replaces depend on that to keep later offsets in place.
    std::vector<char> field(width + 1);
    snprintf(field.data(), field.size(), "%s", text);
    TextBlankTo_Len(field.data(), width);
    if (code != nullptr) code(field.data());
    return std::string(field.data(), width);
}

// path must be where LibTestLibrary_Make itself puts a library of that file name, or the call
// fails. The new library is then turned into an old one by writing over bytes in place, each piece
// as wide as what it replaces, so the file keeps its size.
bool BookTestOld10_Make(const std::string& path, int volume, const std::vector<BookTestPara>& paras) {
    if (LibTestLibrary_Make(path.substr(path.rfind('\\') + 1).c_str(), volume) != path) return false;
    std::string bytes = TestHostFile_Read(path);
    for (const BookTestPara& para : paras) bytes.replace(para.at, para.width, BookTestCoded(para.text, para.width, FieldSubtract_Code));
    bytes.replace(GNAW_MAIN_VERS_AT, 4, "v1.0");
    return TestHostFile_Write(path, bytes);
}

// The record lengths are the deletion mark plus the field widths of the heads in
// BookTestOld01_Bytes: 1+4+4+300+300+8+8+200+100+4+50 = 979 and 1+4+4+30+30+40+2+8+1+20+1+19 =
// 160. Change a field there and its length here together.
#define BOOK_OLD_SENT_LEN 979
#define BOOK_OLD_WORD_LEN 160

// The width in format is a least width: 7 by "%4ld" gives four characters, but 10000 gives five
// and would shift the rest of its record. Numbers must fit their field.
static std::string BookTestNumber(const char* format, long number) {
    char text[32];
    snprintf(text, sizeof text, format, number);
    return text;
}

// A clip appended to the old file; the pair of its span.
static std::string BookTestOldClip(std::string* bytes, const std::string& samples) {
    // No samples: blanks as wide as a packed span keep the record's length, and nothing is
    // appended.
    if (samples.empty()) return std::string(8, ' ');
    char pair[9];
    uint32_t start = (uint32_t)bytes->size();
    *bytes += samples;
    // The end is the clip's last byte, not the one after it: 100 bytes appended at 1000161 have
    // the span 1000161 to 1000260.
    WavShift_Byte(pair, start, start + (uint32_t)samples.size() - 1);
    return std::string(pair, 8);
}

// Builds the file in memory: title fields, table heads at 2001 and 3001, sentence records from
// 4001, word records from 1000001, then the clips. The sentence area holds 1017 records (996000 /
// 979); more would run into the words.
std::string BookTestOld01_Bytes(const std::vector<BookTestOldSent>& sents, const std::vector<BookTestOldWord>& words,
                                const char* title, const char* reader, int speed) {
    // Sized for all word records before any clip is added. From here on only clips make it longer,
    // at its end, so spans already packed stay right.
    std::string bytes(1000001 + words.size() * BOOK_OLD_WORD_LEN, 'x');
    bytes.replace(GNAW_MAIN_VERS_AT, 4, "v0.1");
    bytes.replace(400, 100, BookTestCoded(title, 100, FieldSubtract_Code));
    bytes.replace(500, 100, BookTestCoded("旧的标题", 100, FieldSubtract_Code));
    bytes.replace(600, 30, BookTestCoded(reader, 30, nullptr));
    bytes.replace(630, 3, BookTestNumber("%3ld", speed));
    std::string head = DataTestHead(0x03, (uint32_t)sents.size(),
                                    {{"XX", 'C', 4}, {"JS", 'C', 4}, {"JZ", 'C', 300}, {"YW", 'C', 300}, {"FP", 'C', 8},
                                     {"ZP", 'C', 8}, {"JJ", 'C', 200}, {"BJ", 'C', 100}, {"NT", 'C', 4}, {"CL", 'C', 50}},
                                    4001);
    bytes.replace(2001, head.size(), head);
    head = DataTestHead(0x03, (uint32_t)words.size(),
                        {{"XX", 'C', 4}, {"JS", 'C', 4}, {"DC", 'C', 30}, {"YB", 'C', 30}, {"CY", 'C', 40},
                         {"CS", 'C', 2}, {"YP", 'C', 8}, {"HX", 'C', 1}, {"YC", 'C', 20}, {"SC", 'C', 1}, {"BY", 'C', 19}},
                        1000001);
    bytes.replace(3001, head.size(), head);
    for (size_t k = 0; k < sents.size(); k++) {
        // Sentences are numbered from 1 here, so a BookTestOldWord's js must count from 1 too.
        std::string record = " " + std::string(4, ' ') + BookTestNumber("%4ld", (long)k + 1) +
                             BookTestCoded(sents[k].text, 300, FieldSubtract_Code) +
                             BookTestCoded(sents[k].chin, 300, FieldSubtract_Code);
        // wave2 fills the FP field and wave1 the ZP field. Each call returns the span of the clip
        // it appended itself, so the spans hold whichever clip lands first.
        record += BookTestOldClip(&bytes, sents[k].wave2) + BookTestOldClip(&bytes, sents[k].wave1);
        record += BookTestCoded("", 200, FieldTable_Code) + BookTestCoded("", 100, FieldTable_Code) + "    ";
        record += "  0" + std::string(47, ' ');
        bytes.replace(4001 + k * BOOK_OLD_SENT_LEN, BOOK_OLD_SENT_LEN, record);
    }
    for (size_t k = 0; k < words.size(); k++) {
        const BookTestOldWord& w = words[k];
        std::string record = " " + std::string(4, ' ') + BookTestNumber("%4ld", w.js) +
                             BookTestCoded(w.word, 30, FieldSubtractWord_Code) + BookTestCoded("ab", 30, nullptr) +
                             BookTestCoded(w.chin, 40, FieldSubtract_Code) + BookTestNumber("%2ld", w.cs);
        record += BookTestOldClip(&bytes, w.wave) + "N" + BookTestCoded(w.word, 20, FieldSubtractWord_Code) + "N" +
                  std::string(19, ' ');
        bytes.replace(1000001 + k * BOOK_OLD_WORD_LEN, BOOK_OLD_WORD_LEN, record);
    }
    // The closing byte comes after the last clip, so no span covers it.
    return bytes + "\x1A";
}

// ---------------------------------------------------------------------------
// Crash check

struct BookTestFile {
    // One file as it was before the action; present tells an empty file from a missing one, as
    // bytes is empty for both.
    std::string path;
    bool present;
    std::string bytes;
};

static void BookTestFiles_Restore(const std::vector<BookTestFile>& files) {
    for (const BookTestFile& file : files) {
        std::error_code ignored;
        // A journal left by the last try must go first, or a later recovery could apply it to the
        // restored bytes.
        std::filesystem::remove(TestHost_Path(file.path) + ".journal", ignored);
        if (file.present) {
            ASSERT_TRUE(TestHostFile_Write(file.path, file.bytes));
        } else {
            // The action may have created this file, so going back means removing it.
            std::filesystem::remove(TestHost_Path(file.path), ignored);
        }
    }
}

// The points tried of the run just counted: all of a short run (or when
// every), else its first and last 25 and about 40 spread between, and
// every phase's first and last point.
static std::set<int> BookTestCrash_Points(int writes, bool every) {
    // The phase edges belong to the run just counted, so this must be called before another run.
    // For 200 writes the step is 5: points 1 to 25, every fifth from 30 to 175, and 176 to 200. Up
    // to 90 writes the step is 1.
    std::set<int> points = FaultSweep_Edges();
    int step = writes > 90 && !every ? writes / 40 : 1;
    for (int n = 1; n <= writes; n++)
        if (n <= 25 || n > writes - 25 || n % step == 0) points.insert(n);
    return points;
}

// Runs op once without a fault to learn its points and its new state, then again from the restored
// files for each failing write, failing page load and stop. After each, the journals are recovered
// and state() must give the old or the new state, never a mix. op must return nonzero on success
// and change the state; paths[0] is the file whose failing page loads must make op fail.
void BookTestCrash_Check(const std::vector<std::string>& paths, int (*op)(), std::string (*state)(), bool every) {
    std::vector<BookTestFile> files;
    for (const std::string& path : paths)
        files.push_back({path, TestHostFile_Exists(path), TestHostFile_Exists(path) ? TestHostFile_Read(path) : ""});
    std::string oldState = state();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(op());
    int writes = BaseFileFault_TestCount();
    const std::set<int> points = BookTestCrash_Points(writes, every);
    const std::set<int> loads = FaultLoads_Tried();
    std::vector<std::string> loaded = {""};  // the file of each page load
    // Load numbers start at 1; the empty first entry lets loaded[n] be used directly.
    for (int n = 1; n <= BaseFileFault_TestReads(BASE_READ_PAGE); n++) {
        const char* path = "";
        BaseFileFault_TestReadPath(BASE_READ_PAGE, n, &path);
        loaded.push_back(path);
    }
    // The stops: the clean one at every point tried; the power cuts, in
    // turn, at every point of a short run, else at each phase's first and
    // last point (a cut there loses the most of its phase: every change
    // since the phase's last sync), and all of them once the action
    // returned.
    std::vector<std::pair<int, unsigned>> stops = FaultStop_Ways(writes <= 90 ? points : FaultSweep_Edges(), writes);
    // In a run of over 90 writes the other points get a clean stop only (seed 0), unless already
    // listed. So every adds clean stops to a long run, not power cuts.
    for (int n : points)
        if (writes > 90 && !std::count(stops.begin(), stops.end(), std::make_pair(n, 0u))) stops.push_back({n, 0});
    // Each point as the messages name it: its number, kind and file.
    std::vector<std::string> named = {"the start"};
    // named is indexed by point: 0 is the start, 1 to writes the points, and writes + 1 the time
    // after op returned.
    for (int n = 1, kind = 0; n <= writes; n++) {
        const char* path = "";
        BaseFileFault_TestPoint(n, &kind, &path);
        named.push_back("point " + std::to_string(n) + " of " + std::to_string(writes) + " (" +
                        BaseFileFault_KindName(kind) + " " + path + ")");
    }
    named.push_back("the action's end");
    // Taken after the points, loads and names of the counted run are collected, as state() may
    // read files itself.
    std::string newState = state();
    // With equal states the checks below would pass whatever a fault did.
    ASSERT_NE(newState, oldState);
    ASSERT_GT(writes, 0);
    auto found = [&](const std::string& how, int n, int ok) {
        SCOPED_TRACE(testing::Message() << how << " at " << named[n]);
        for (const std::string& path : paths) {
            EXPECT_TRUE(BaseFileJournal_Recover(path.c_str()));
            EXPECT_FALSE(TestHostFile_Exists(path + ".journal"));
        }
        // Read after the recovery, so it is the state a user of the file would find, not the
        // half-written one.
        std::string now = state();
        EXPECT_TRUE(now == oldState || now == newState) << now;
        if (!ok) {
            EXPECT_EQ(now, oldState) << "the run failed";
        }
        // A cut once op said it succeeded loses nothing of it.
        if (n > writes) {
            EXPECT_EQ(now, newState) << "op returned";
        }
    };
    for (int n : points) {
        BookTestFiles_Restore(files);
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = op();
        // The fault is switched off before found, so that the recovery and state() run without it.
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        found("failed", n, ok);
    }
    // A page load of a transaction failing leaves the old state or the new
    // one; one of the first file's transactions fails op. Those of the
    // files beside it may be left to the start-up's heal, or said later.
    for (int n : loads) {
        BookTestFiles_Restore(files);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(BASE_READ_PAGE, n);
        int ok = op();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        const std::string how = "the page load " + std::to_string(n) + " of " + loaded[n] + " failing";
        // Compared as host paths, since the two names of one file may be spelled differently.
        if (TestHost_Path(loaded[n]) == TestHost_Path(paths[0])) {
            EXPECT_EQ(ok, 0) << how;
        }
        // Point 0 keeps clear of the check for cuts after op returned; a result of 0 still demands
        // the old state, whichever file's load failed.
        found(how, 0, ok);
    }
    for (auto [n, seed] : stops) {
        BookTestFiles_Restore(files);
        FaultStop_Run(n, seed, [&] { op(); });
        // A stopped run has no result to judge, so 1 is passed: old or new will do, but for a stop
        // after the last write only the new state passes.
        found(seed == 0 ? "stopped" : "cut by seed " + std::to_string(seed), n, 1);
    }
}
