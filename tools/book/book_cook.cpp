// Pieces of the book manuscript.
#include "tools/book/book_cook.h"

#include <cstdlib>
#include <vector>

#include "core/base_file.h"
#include "core/func.h"
#include "tools/book/book_make.h"
#include "tools/book/book_table.h"

static void BookCookText_Replace(std::string* text, const std::string& from, const std::string& to) {
    for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
        text->replace(at, from.size(), to);
}

int BookMakeWordShow_Tidy(std::string* word) {
    int ok = word->size() <= BOOK_COOK_SHOW_MOST;
    if (!ok) word->clear();
    static const char* const kJoins[][2] = {{" ([pl.]", "([pl.]"}, {" ([pl]", "([pl]"}, {" <", "<"}, {" {", "{"}};
    for (const auto& join : kJoins) BookCookText_Replace(word, join[0], join[1]);
    for (char& c : *word) c = c == '<' || c == '{' ? '(' : c == '>' || c == '}' ? ')' : c;
    *word = BookText_Trim(*word);
    return FuncFail_Flag(ok, "BookMakeWordShow_Tidy");
}

int BookMakeCookEcho_Test(const char* cookPath, std::string* text) {
    text->clear();
    BookTable cook;
    if (!BookTable_Open(cookPath, 0, &cook)) return FuncFail_Flag(0, "BookMakeCookEcho_Test");
    std::vector<std::string> sentences;
    for (DWORD r = 1; r <= cook.count; r++) sentences.push_back(BookMakeSent_Read(&cook, r));
    for (size_t i = 0; i < sentences.size(); i++)
        for (size_t j = i + 1; j < sentences.size(); j++)
            if (sentences[i] == sentences[j]) {
                *text = "句子重复！i=" + std::to_string(i) + "  j=" + std::to_string(j);
                break;
            }
    return FuncFail_Flag(BookTable_Close(&cook), "BookMakeCookEcho_Test");
}

int BookMakeGoalWord_Count(const char* tablePath, long* live, long* cut) {
    *live = *cut = 0;
    BookTable table;
    if (!BookTable_Open(tablePath, 0, &table)) return FuncFail_Flag(0, "BookMakeGoalWord_Count");
    for (DWORD r = 1; r <= table.count; r++) {
        int slots = atoi(BookField_Read(&table, r, BOOK_MAKE_DGC, 2).c_str());
        std::string states = BookField_Read(&table, r, BOOK_MAKE_SY, BOOK_MAKE_SLOT_MOST);
        for (int k = 0; k < slots && k < BOOK_MAKE_SLOT_MOST; k++) {
            char s = states[(size_t)k];
            if (s == 'S' || (s >= '1' && s <= '9')) ++*live;
            if (s == 'x') ++*cut;
        }
    }
    return FuncFail_Flag(BookTable_Close(&table), "BookMakeGoalWord_Count");
}

int BookMakeCookPara_Open(HANDLE out, const char* cookPath, long index) {
    BookTable cook;
    if (!BookTable_Open(cookPath, 0, &cook)) return FuncFail_Flag(0, "BookMakeCookPara_Open");
    int ok = index >= 0 && (DWORD)index < cook.count;
    if (ok) {
        DWORD r = (DWORD)index + 1;
        auto number = [&](int at, int width) { return std::to_string(atol(BookField_Read(&cook, r, (DWORD)at, width).c_str())); };
        std::string line = "     nMark=" + number(BOOK_MAKE_XS, 10) + " nEgg=" + number(BOOK_MAKE_DGC, 2) +
                           " nLive=" + number(BOOK_MAKE_CHC, 2) + " nUse=" + number(BOOK_MAKE_YGC, 2) +
                           " nElse=" + number(BOOK_MAKE_CGC, 2) + " sLong=" + number(BOOK_MAKE_JC, 3) + " tUse=[" +
                           BookField_Read(&cook, r, BOOK_MAKE_SY, BOOK_MAKE_SLOT_MOST) + "]\r\n";
        ok = BaseFileCurr_Write(out, line.data(), (DWORD)line.size());
    }
    return FuncFail_Flag(BookTable_Close(&cook) && ok, "BookMakeCookPara_Open");
}
