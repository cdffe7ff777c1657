/*
 * Builds the input tables and packs for the book tests and turns a finished library into text that
 * can be compared with a golden. BoneLibrary_Dump reads through the library layer, whose record
 * readers leave their result in globals, so each record is printed before the next is read.
 * BoneTable_Golden builds a table's bytes in memory, while the Make functions write files under
 * the test's program folder and return false when a step fails. BoneFruits_Make joins the target
 * list, the pack and an empty raw table into one setting.
 */
#include "tests/book/bone_fixture.h"

#include <sstream>

#include "core/file/base_file.h"
#include "dictionary/dage_make.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tests/dictionary/dict_fixture.h"
#include "tools/book/book_make.h"

// The dump prints the keys in this order, so a change here changes the text every golden is
// compared with.
static const char* const kBoneKeys[] = {"英文标题", "中文标题", "分类",     "模式",     "正音名",   "附音名",
                                        "篇幅",     "正音朗读", "附音朗读", "单词朗读", "翻译"};

std::string BoneLibrary_Dump(const std::string& path) {
    if (!TestHostFile_Exists(path)) return "missing";
    const char* p = path.c_str();
    char kind[2] = "", value[GNAW_PARA_VALUE_MAX + 1];
    // The -1 shows up in the stamp line if a read leaves its number untouched.
    int volume = -1, lesson = -1;
    GnawSingKind_Read(p, kind);
    GnawSingOpus_Read(p, &volume);
    GnawSingGust_Read(p, &lesson);
    std::string dump = "stamp " + std::string(kind) + " " + std::to_string(volume) + " " + std::to_string(lesson) + "\n";
    for (const char* key : kBoneKeys) {
        GnawGwjmBasePara_Read(p, key, value);
        dump += std::string(key) + "=" + value + "\n";
    }
    DWORD sents = 0, words = 0;
    GnawReadRec_Num(p, "Sent", &sents);
    GnawReadRec_Num(p, "Word", &words);
    dump += "sents " + std::to_string(sents) + " words " + std::to_string(words) + "\n";
    for (DWORD n = 1; n <= sents; n++) {
        GnawReadOne_Sent(p, (int)n);
        // The number printed is the one stored in the record, not the loop's n, so a wrongly
        // numbered sentence shows in the dump.
        dump += "S" + std::to_string(gGnawSentNumber) + "|" + gGnawSentText + "|" + gGnawSentChin + "|" + gGnawSentNote +
                "|" + std::to_string(gGnawSentWordCount) + "\n";
    }
    for (DWORD n = 1; n <= words; n++) {
        GnawReadOne_Word(p, (int)n);
        dump += "W" + std::to_string(gGnawWordSentNumber) + "." + std::to_string(gGnawWordPlace) + "|" + gGnawWordText +
                "|" + gGnawWordOrig + "|" + gGnawWordChin + "|" + (gGnawWordIsCore ? "Y" : "-") + "\n";
    }
    return dump;
}

std::string BoneTable_Golden(const char* name) {
    std::istringstream in(BookGolden_Read(name));
    std::string line, records;
    long count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "record") {
            records += std::string(BOOK_MAKE_RECORD_LEN, ' ');
            count++;
            continue;
        }
        size_t blank = line.find(' ');
        // Offsets count from 0 within the latest record: with two records of 887 bytes, "12 x"
        // lands at 1774 - 887 + 12 = 899. A "record" line must come first, and the text must end
        // inside the record, or the table grows and its length no longer fits the count.
        size_t at = records.size() - BOOK_MAKE_RECORD_LEN + std::stoul(line.substr(0, blank));
        std::string text = line.substr(blank + 1);
        records.replace(at, text.size(), text);
    }
    std::string header = BookGoldenHex_Read("make_sent_empty.hex");
    header.resize(header.size() - 1);  // its end mark
    // The count goes in low byte first, at bytes 4 to 6: 300 records give 2C 01 00.
    for (int i = 0; i < 3; i++) header[4 + (size_t)i] = (char)((count >> (8 * i)) & 0xFF);
    return header + records + "\x1a";
}

bool BonePack_Make(const std::vector<std::vector<std::string>>& words) {
    if (!DictTestPack_Make()) return false;
    std::string pack = TestProgram_Path("Module", "QivDG.dat");
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(pack.c_str(), &file)) return false;
    bool ok = true;
    for (const auto& word : words)
        ok = ok && DageListWord_Rank(file, "C         ", word[0].c_str(), word[1].c_str(), word[0].c_str());
    return BaseFile_Close(file) && ok && DageFindData_Make(pack.c_str());
}

bool BoneFruits_Make() {
    std::vector<std::vector<std::string>> words;
    for (const char* fruit : kHarvestFruits) words.push_back({fruit, "n.果"});
    std::string raw = BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat");
    return HarvestGoal_Make() && BonePack_Make(words) && BookMakeSentCreate_File(raw.c_str());
}

bool BoneCook_Make(const std::string& listName, const std::vector<BoneCookSent>& sents) {
    std::string cook;
    BookMakeCookPath_Take(listName.c_str(), &cook);
    if (!BookMakeSentCreate_File(cook.c_str())) return false;
    for (const BoneCookSent& sent : sents) {
        char source[32];
        // The name is padded or cut to 12 bytes and the number takes the next 4, so "a.vub" and 7
        // give 16 bytes starting at JK. A number above 9999 would run past them.
        snprintf(source, sizeof source, "%-12.12s%4d", sent.file.c_str(), sent.number);
        if (!BookRecord_Append(cook, BookFields_Put(BOOK_MAKE_RECORD_LEN, {{BOOK_MAKE_JK, source},
                                                                           {BOOK_MAKE_JZ1, sent.text}})))
            return false;
    }
    return true;
}
