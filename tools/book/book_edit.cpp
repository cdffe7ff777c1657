// Manuscript edits and sentence checks.
#include "tools/book/book_edit.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_dev.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/text_tidy.h"
#include "core/ui/text_util.h"
#include "core/trace.h"
#include "core/word_split.h"
#include "dictionary/dict_lore.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

// ---- sentence checks ----

// The words of a sentence, split as the checks split them.
static std::vector<std::string> BookEditWords_Take(const char* sentence) {
    // The split works in place, so it is done on a copy that includes the final zero; the caller's
    // sentence stays as it was.
    std::vector<char> copy(sentence, sentence + strlen(sentence) + 1);
    TextTwinBlank_Fold(WordSplitMark_Blank(copy.data()));
    std::vector<std::string> words;
    std::string word;
    // The loop also handles the final zero, so the last word is stored before the break. An empty
    // word is not stored, which covers leading and trailing blanks.
    for (const char* c = copy.data();; c++) {
        if (*c != ' ' && *c != 0) {
            word += *c;
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (*c == 0) break;
    }
    return words;
}

// A sentence without any word sets *n to 0 and is reported as a failure.
int BookMakeSentWord_Count(const char* sentence, int* n) {
    *n = (int)BookEditWords_Take(sentence).size();
    return FuncFail_Flag(*n > 0, "BookMakeSentWord_Count");
}

// k counts from 0; outside the range the word stays empty and the result is 0. The sentence is
// split again on every call, so a loop over all its words repeats that work for each k.
int BookMakeSentWord_Take(const char* sentence, int k, std::string* word) {
    word->clear();
    std::vector<std::string> words = BookEditWords_Take(sentence);
    int ok = k >= 0 && k < (int)words.size();
    if (ok) *word = words[(size_t)k];
    return FuncFail_Flag(ok, "BookMakeSentWord_Take");
}

static int BookEditStop_Mark(char c) { return c == '.' || c == '!' || c == '?'; }

int BookMakeSentStop_Test(const char* sentence) {
    std::string text = BookText_TrimTail(sentence);
    size_t n = text.size();
    // The minimum of 3 characters also keeps the look at n - 2 inside the text. Both "He left."
    // and a sentence ending in a stop and then a quote pass; "He left" does not.
    int ok = n >= 3 && (BookEditStop_Mark(text[n - 1]) || (text[n - 1] == '"' && BookEditStop_Mark(text[n - 2])));
    return FuncFail_Flag(ok, "BookMakeSentStop_Test");
}

// Here 1 means that something was found, the reverse of the stop test it calls. The findings are
// joined into one text behind "——", which is left empty when there are none.
int BookMakeSentFlaw_Test(const char* sentence, std::string* problems) {
    problems->clear();
    std::string found;
    for (const std::string& word : BookEditWords_Take(sentence))
        if (DictWordTailDigit_Test(word.c_str())) {
            // Only the first word with such a tail is named; the bracket and ending problems are
            // then added behind it.
            found = word + " 有注释尾巴？";
            break;
        }
    if (!TextBracketPair_Test(sentence)) found += "括号引号有问题？";
    if (!BookMakeSentStop_Test(sentence)) found += "没以标点结束？";
    if (!found.empty()) *problems = "——" + found;
    return FuncFail_Flag(!found.empty(), "BookMakeSentFlaw_Test");
}

// ---- the edits text ----

static std::string BookEdit_Path(const char* listName) { return BookMake_Path(BOOK_MAKE_EDIT_FOLDER, listName, ".Edt"); }

// The count lines that end the edits text and its check report.
static std::string BookEditCount_Lines(int errors) {
    return "\r\nnError=" + std::to_string(errors) + (errors > 0 ? " ——有问题哦？" : "") + "\r\n\r\n";
}

// Writes to the same path that the check and the lookup read later, so the layout here must suit
// BookEditLine_Kind: a header with "No.", then the sentence, then a problem text in Chinese.
static int BookEditNeed_Do(const char* listName) {
    std::string cook;
    BookMakeCookPath_Take(listName, &cook);
    BookTable table;
    if (!BookTable_Open(cook.c_str(), 0, &table)) return 0;
    std::string out = std::string("●选出需净化的句子/[") + listName + "]\r\n\r\n";
    int errors = 0;
    for (DWORD r = 1; r <= table.count; r++) {
        if (r % 100 == 0) TraceText_Show(220, (int)r, "");
        std::string sentence = BookMakeSent_Read(&table, r), problems;
        if (!BookMakeSentFlaw_Test(sentence.c_str(), &problems)) continue;
        char mark[BOOK_MAKE_MARK_SIZE];
        BookMakeCiteMark_Take(BookField_Read(&table, r, BOOK_MAKE_JK, 12).c_str(),
                              atoi(BookField_Read(&table, r, BOOK_MAKE_JX, 4).c_str()), mark);
        // The mark holds the library name and sentence number that BookMakeCiteMark_Read takes
        // back from the header; the number after ">>No." is just the record's place in the cook
        // table.
        out += ">>No." + std::to_string(r) + "  " + mark + "\r\n" + sentence + "\r\n" + problems + "\r\n\r\n";
        errors++;
    }
    std::string path = BookEdit_Path(listName);
    int ok = BookTable_Close(&table) && BookText_Save(path.c_str(), out + BookEditCount_Lines(errors));
    if (ok) DogsDevText_Open(path.c_str());
    return ok;
}

int BookMakeCookNeed_Edit(const char* listName) {
    return FuncFail_Flag(BookEditNeed_Do(listName), "BookMakeCookNeed_Edit");
}

// One line of an edits text as the readers see it.
enum { BOOK_EDIT_HEADER, BOOK_EDIT_SENTENCE, BOOK_EDIT_OTHER };

// "No." is looked for first, so a header stays a header even if it holds Chinese text. What has
// neither "No.", four dots nor a byte above 160 is taken as a sentence.
static int BookEditLine_Kind(const char* line) {
    if (strstr(line, "No.") != nullptr) return BOOK_EDIT_HEADER;
    if (strstr(line, "....") != nullptr) return BOOK_EDIT_OTHER;
    for (const char* c = line; *c != 0; c++)
        if ((unsigned char)*c > 160) return BOOK_EDIT_OTHER;  // a Chinese heading or problem text
    return BOOK_EDIT_SENTENCE;
}

// Calls seen(kind, line) for each line of the edits text up to its end or
// an over-long line; 0 when the file cannot be read.
template <typename Seen>
static int BookEditLines_Walk(const char* listName, Seen seen) {
    std::string path = BookEdit_Path(listName);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path.c_str()) || !BaseFileOpen_READ(path.c_str(), &file)) return 0;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    int going = 1;
    while (going && FileLineRead_Line(file, &position, line) && line[0] != 0) going = seen(BookEditLine_Kind(line), line);
    return BaseFile_Close(file);
}

static int BookEditTest_Do(const char* listName) {
    char report[MAX_PATH];
    LinkCurr_Dir(report, "Temp", BOOK_EDIT_REPORT);
    std::string out = std::string("●出锅修改句子质检/[") + listName + "]\r\n\r\n", header;
    int errors = 0;
    int ok = BookEditLines_Walk(listName, [&](int kind, const char* line) {
        // The header is kept as a copy so that a flawed sentence further down can be listed with
        // its source.
        if (kind == BOOK_EDIT_HEADER) header = line;
        std::string sentence = BookText_Trim(line), problems;
        if (kind == BOOK_EDIT_SENTENCE && BookMakeSentFlaw_Test(sentence.c_str(), &problems)) {
            out += header + "\r\n" + sentence + "\r\n" + problems + "\r\n\r\n";
            errors++;
        }
        return 1;
    });
    ok = ok && BookText_Save(report, out + BookEditCount_Lines(errors));
    if (ok) DogsDevText_Open(report);
    return ok;
}

int BookMakeCookEdit_Test(const char* listName) {
    return FuncFail_Flag(BookEditTest_Do(listName), "BookMakeCookEdit_Test");
}

// The corrected sentences of an edits text by their source (the library
// name in small letters, the sentence number); the first line of a source
// wins. A book asks for every one of its sentences, so the text is walked
// again only when its bytes changed.
typedef std::map<std::pair<std::string, int>, std::string> BookEditIndex;
// Holds one list at a time: path and bytes tell whether the index still fits the file. Asking for
// two lists in turn rebuilds it at each change.
struct BookEditSeen {
    std::string path, bytes;
    BookEditIndex index;
};
static BookEditSeen gBookEditSeen;

// Folds A to Z and leaves other bytes alone, so "YLCNN505.VUB" and "ylcnn505.vub" meet under one
// key. Storing and lookup must both use it.
static std::string BookEditSource_Fold(const char* file) {
    std::string folded = file;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return folded;
}

static const BookEditIndex& BookEditIndex_Take(const char* listName) {
    std::string path = BookEdit_Path(listName), bytes;
    // A missing or unreadable text clears path and bytes together. That stands for an empty index,
    // so corrections from an earlier state of the file are not handed out.
    if (!BaseFile_Exist(path.c_str()) || !BookText_Load(path.c_str(), &bytes)) bytes.clear(), path.clear();
    // The file is loaded on every call; what a match saves is the walk and the building of the
    // index. An edit made between two calls is therefore seen at once.
    if (path == gBookEditSeen.path && bytes == gBookEditSeen.bytes) return gBookEditSeen.index;
    // Replaces the whole entry before the walk, so lines of the former text or list cannot remain
    // in the index.
    gBookEditSeen = BookEditSeen{path, bytes, {}};
    char current[BOOK_MAKE_FILE_SIZE] = {0};
    // Until a header has been read the source is an empty name with number -1, which keeps
    // sentences above the first header apart from real sources.
    int currentNumber = -1;
    if (!path.empty()) BookEditLines_Walk(listName, [&](int kind, const char* line) {
        char cited[BOOK_MAKE_FILE_SIZE];
        int citedNumber = 0;
        // The source changes only when the header could be read in full; otherwise the earlier one
        // stays in force. As the index keeps the first sentence of a source, a later one does not
        // overwrite it.
        if (kind == BOOK_EDIT_HEADER && BookMakeCiteMark_Read(line, cited, &citedNumber)) {
            strcpy(current, cited);
            currentNumber = citedNumber;
        }
        if (kind == BOOK_EDIT_SENTENCE)
            gBookEditSeen.index.emplace(std::make_pair(BookEditSource_Fold(current), currentNumber), BookText_Trim(line));
        return 1;
    });
    // The reference points into the shared entry and holds only until a call that finds another
    // path or changed bytes.
    return gBookEditSeen.index;
}

int BookMakeCookEdit_Take(const char* listName, const char* file, int number, std::string* text) {
    text->clear();
    const BookEditIndex& index = BookEditIndex_Take(listName);
    auto it = index.find(std::make_pair(BookEditSource_Fold(file), number));
    int found = it != index.end();
    if (found) {
        *text = it->second;
        // The tidy works on a character buffer and may lengthen the text, so it gets twice the
        // size plus 2: 22 bytes for a sentence of 10. The zero fill ends the copied text, since
        // memcpy brings no final zero.
        std::vector<char> tidy(text->size() * 2 + 2, 0);  // room for what the tidy may add
        memcpy(tidy.data(), text->data(), text->size());
        *text = TextEnglLine_Tidy(tidy.data());
    }
    return FuncFail_Flag(found, "BookMakeCookEdit_Take");
}
