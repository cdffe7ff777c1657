// Developer checks of the syllabus pack against the developer word lists.
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "dictionary/book_dict.h"
#include "dictionary/dage_pack.h"
#include "dictionary/dage_seek.h"

#define DAGE_TEST_TRACE_Y 120
// Work space for one line or field; longer text is cut to 399 bytes.
#define DAGE_TEST_WORK 400

// text[from, from + width) of the line blank-filled or cut to length.
static std::string DageTestLine_Part(const char* line, int length, int from, int width, bool trim) {
    char padded[DAGE_TEST_WORK];
    snprintf(padded, sizeof padded, "%s", line);
    TextBlankTo_Len(padded, length);
    // The line has been brought to length first, so a short line gives blanks and not bytes past
    // its end. This needs from + width to be no more than length, as in 36 + 30 = 66 for the hoped
    // form.
    std::string part(padded + from, (size_t)width);
    // For a part of blanks only, the search gives npos, and npos + 1 is 0, so the whole part is
    // erased.
    if (trim) part.erase(part.find_last_not_of(' ') + 1);
    return part;
}

// Gives both sides of a comparison the same width, so that trailing blanks make no difference.
static std::string DageTest_Fit(const std::string& text, int width) {
    char buffer[DAGE_TEST_WORK];
    snprintf(buffer, sizeof buffer, "%s", text.c_str());
    return TextBlankTo_Len(buffer, width);
}

// Opens a developer text by path; 0 when it is missing.
static int DageTestText_Open(const char* path, HANDLE* text) {
    *text = INVALID_HANDLE_VALUE;
    // An empty path, as from a setting without a value, counts as a missing text.
    return path[0] != 0 && BaseFile_Exist(path) && BaseFileOpen_READ(path, text);
}

// The next line to check: 0 at the end, an empty line or "////".
static int DageTestLine_Next(HANDLE text, DWORD* position, char* line) {
    // An empty line ends the check and is not skipped, so entries below one are not read.
    return FileLineRead_Line(text, position, line) && line[0] != 0 && strncmp(line, "////", 4) != 0;
}

// The closing lines of a dump, then close it and open it in developer mode.
static int DageTestDump_Close(HANDLE dump, const char* path, int ok, const std::string& ruler, const std::string& count) {
    ok = ok && DageDumpLine_Write(dump, "");
    if (!ruler.empty()) ok = ok && DageDumpLine_Write(dump, ruler.c_str()) && FileCurrWrite_Enter(dump);
    ok = ok && DageDumpLine_Write(dump, count.c_str()) && FileCurrWrite_Enter(dump);
    // The close stands first so that the dump is closed even after a failed write; with ok in
    // front it would be skipped.
    ok = BaseFile_Close(dump) && ok;
    if (ok) DogsDevText_Open(path);
    return ok;
}

// The forms of a head-word under the notation (empty ones and phrases passed over).
static int DageTestForms_Take(const std::string& word, std::string forms[4]) {
    // Forms are packed to the front in selector order, so forms[0] is the first usable one, which
    // the pair checks take as their reference. Four selectors can fill at most the four places.
    int n = 0;
    for (int selector = 0; selector <= 3; selector++) {
        char form[BOOK_DICT_RESULT_SIZE];
        BookDictWordVary_Take(selector, word.c_str(), form);
        if (form[0] != 0 && !DageWordIsTeam_Test(form)) forms[n++] = form;
    }
    return n;
}

// DageUnitWord_Test and DageWellWord_Test: forms whose head word (Unit) or
// normal form (Well) differs from the first form's.
static int DagePairWord_Test(const char* listName, int unit) {
    char listPath[DOGS_DEV_PATH_SIZE], dumpPath[MAX_PATH];
    DogsDevFile_Take(DOGS_DEV_SYLLABUS, "", listName, listPath);
    HANDLE text, dump;
    if (!DageTestText_Open(listPath, &text)) return 0;
    if (!DageDumpFile_Create(unit ? "zzzTUnit.txt" : "zzzTWell.txt", &dump, dumpPath)) {
        // The list is already open at this point and has to be closed before leaving.
        BaseFile_Close(text);
        return 0;
    }
    // The column, counted from 1, where the word starts. With 38 the word lies at offsets 37 to 66
    // and the meaning at 67 to 106, inside the 120 the line is brought to.
    int column = strcasecmp(listName, "高考大纲.txt") == 0 ? 35 : strcasecmp(listName, "中考大纲.txt") == 0 ? 38 : 7;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    int written = 0, ok = 1;
    while (ok && DageTestLine_Next(text, &position, line)) {
        std::string word = DageTestLine_Part(line, 120, column - 1, 30, true);
        std::string meaning = DageTestLine_Part(line, 120, column - 1 + 30, 40, false);
        bool marked = word.find("([pl.]") != std::string::npos || word.find("([pl]") != std::string::npos ||
                      word.find('<') != std::string::npos;
        // The Well check looks only at words with a plural or "<" notation; the Unit check takes
        // every word.
        if (!unit && !marked) continue;
        std::string cut = word;
        if (unit) {
            // Each mark cuts from its first place, so after all three the word ends before
            // whichever stood earliest.
            for (const char* mark : {"([pl.]", "([pl]", "<"}) {
                size_t at = cut.find(mark);
                if (at != std::string::npos) cut.erase(at);
            }
        }
        std::string forms[4], first;
        int n = DageTestForms_Take(unit ? cut : word, forms);
        bool differs = false;
        // Stops at the first form that disagrees, since one is enough to list the word. A word
        // with fewer than two usable forms has nothing to disagree with and is not listed.
        for (int i = 0; i < n && !differs; i++) {
            char head[DAGE_FORM_SIZE];
            // The pack is opened and closed for each form. A failed lookup leaves head empty, and
            // that empty text is what gets compared.
            if (unit) DageUnitWord_Take(forms[i].c_str(), head);
            else DageWellWord_Take(forms[i].c_str(), head);
            if (i == 0) first = head;
            else differs = first != head;
        }
        if (!differs) continue;
        // Both prefixes are six characters long, so the word starts in column 7 and the meaning in
        // column 37, the layout of the word lists.
        std::string out = (unit ? "   B  " : "      ") + DageTest_Fit(word, 30) + meaning;
        ok = DageDumpLine_Write(dump, out.c_str());
        if (++written % 10 == 0) TraceText_Show(DAGE_TEST_TRACE_Y, written, "nWord");
    }
    BaseFile_Close(text);
    char count[32];
    snprintf(count, sizeof count, "nWord=%d", written);
    return DageTestDump_Close(
        dump, dumpPath, ok, "///// [////////////////////////////][//////////////////////////////////////]    ////", count);
}

int DageUnitWord_Test(const char* listName) { return FuncFail_Flag(DagePairWord_Test(listName, 1), "DageUnitWord_Test"); }
int DageWellWord_Test(const char* listName) { return FuncFail_Flag(DagePairWord_Test(listName, 0), "DageWellWord_Test"); }

// The error count line of the two list checks.
static std::string DageTestError_Line(int errors) {
    char line[64];
    snprintf(line, sizeof line, "nError=%d%s", errors, errors > 0 ? " ——有问题哦？" : "");
    return line;
}

static int DageListMark_Check() {
    char listPath[DOGS_DEV_PATH_SIZE], dumpPath[MAX_PATH];
    DogsDevSetting_Take(DOGS_DEV_LIST_DUMP, listPath);
    HANDLE text, dump;
    if (!DageTestText_Open(listPath, &text)) return 0;
    if (!DageDumpFile_Create("zzzDTemp.txt", &dump, dumpPath)) {
        BaseFile_Close(text);
        return 0;
    }
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    int errors = 0, ok = 1, lines = 0;
    // The ruler line also ends the list, so the closing lines of a dump are not taken for entries.
    while (ok && DageTestLine_Next(text, &position, line) && strstr(line, "[////////////") == nullptr) {
        int number = atoi(DageTestLine_Part(line, 44, 0, 5, true).c_str());
        std::string marks = DageTestLine_Part(line, 44, 7, 6, false);
        std::string display = DageTestLine_Part(line, 44, 14, 30, true);
        // Six blanks stand for a word that was not found, so such a word passes if the list shows
        // no marks for it either.
        std::string forms[4], found = "      ";
        int n = DageTestForms_Take(display, forms);
        bool wrong = false;
        for (int i = 0; i < n; i++) {
            DWORD record = 0;
            char form[DAGE_FORM_SIZE], got[DAGE_MARK_SIZE];
            DageFindWordShot_Seek(forms[i].c_str(), &record, form);
            // Only a hit replaces found. A form that misses is compared with the marks of the form
            // before it and so does not count as an error by itself. The ten marks are cut to the
            // six the list shows.
            if (record > 0 && DageRecoMark_Take(record, got)) found = DageTest_Fit(got, 6);
            // Once set, wrong stays set: a later form with the right marks does not make up for an
            // earlier mismatch.
            wrong = wrong || found != marks;
        }
        errors += wrong;
        char out[DAGE_TEST_WORK];
        snprintf(out, sizeof out, "%5d. {%s}  {%s} %s%s", number, marks.c_str(), found.c_str(), display.c_str(),
                 wrong ? " ////" : "");
        ok = DageDumpLine_Write(dump, out);
        if (++lines % 100 == 0) TraceText_Show(DAGE_TEST_TRACE_Y, lines, "zReco");
    }
    BaseFile_Close(text);
    return DageTestDump_Close(dump, dumpPath, ok, "", DageTestError_Line(errors));
}

int DageListMark_Test() { return FuncFail_Flag(DageListMark_Check(), "DageListMark_Test"); }

static int DageWordFind_Check() {
    char listPath[DOGS_DEV_PATH_SIZE], dumpPath[MAX_PATH];
    DogsDevFile_Take(DOGS_DEV_SYLLABUS, "", "大纲测试.txt", listPath);
    HANDLE text, dump;
    if (!DageTestText_Open(listPath, &text)) return 0;
    if (!DageDumpFile_Create("zzzDTemp.txt", &dump, dumpPath)) {
        BaseFile_Close(text);
        return 0;
    }
    int ok = DageDumpLine_Write(dump, "     大纲  原词             希望              查到            列表");
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    int errors = 0, number = 0;
    while (ok && DageTestLine_Next(text, &position, line)) {
        std::string word = DageTestLine_Part(line, 66, 6, 30, true);
        std::string hope = DageTestLine_Part(line, 66, 36, 30, true);
        DWORD record = 0;
        // Marks and display are read only after a hit, so they start empty for the output line of
        // a miss.
        char form[DAGE_FORM_SIZE] = "", marks[DAGE_MARK_SIZE] = "", display[DAGE_FORM_SIZE] = "";
        DageFindWordShot_Seek(word.c_str(), &record, form);
        if (record > 0) {
            DageRecoMark_Take(record, marks);
            DageListRecoWord_Take(record, display);
        }
        // Compares the first 15 characters, blank-filled. An empty hope against an empty form is
        // right: the list expects no hit and there was none.
        bool right = DageTest_Fit(form, 15) == DageTest_Fit(hope, 15);
        errors += !right;
        char out[DAGE_TEST_WORK];
        snprintf(out, sizeof out, "%3d. %s %s %s%s%s %s", ++number, DageTest_Fit(marks, 5).c_str(),
                 DageTest_Fit(word, 15).c_str(), DageTest_Fit(hope, 15).c_str(), right ? "==" : "  ", form, display);
        // A failed write ends the loop, and the closing step then neither adds the count nor opens
        // the dump.
        ok = DageDumpLine_Write(dump, out);
    }
    BaseFile_Close(text);
    return DageTestDump_Close(dump, dumpPath, ok, "", DageTestError_Line(errors));
}

int DageWordFind_Test() { return FuncFail_Flag(DageWordFind_Check(), "DageWordFind_Test"); }
