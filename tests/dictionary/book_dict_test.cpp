// Head-word notation: forms by selector, phrases, placeholder phrases.
#include <gtest/gtest.h>

#include <string>

#include "core/base_sys.h"
#include "dictionary/book_dict.h"

namespace {

// Checks how the notation of a dictionary head word is taken apart: its forms by selector, whether
// it counts as a phrase, its marks and pieces, and the split of placeholder phrases into parts of
// fixed width. Form starts its buffer as "x", so a call that writes nothing cannot pass for an
// empty form, and it expects success even where the form is empty. BookTeamOmit_Split leaves its
// parts in the shared gShareText, which the next split replaces, so Part has to be read before
// that.
std::string Form(int selector, const char* headWord) {
    char result[BOOK_DICT_RESULT_SIZE] = "x";
    EXPECT_EQ(BookDictWordVary_Take(selector, headWord, result), 1) << headWord;
    return result;
}

// forms is indexed by selector, 0 to 3. An empty string means that the notation has no such form,
// not that the call fails.
struct VaryRow {
    const char* headWord;
    const char* forms[4];
};

TEST(BookDictWordVary, FormsBySelector) {
    // Brackets must pair up and have no blank after the opener: "bang <beng/bong)" and "formula <
    // formulae>" give nothing at all. For an optional part, selector 0 includes it and selector 1
    // leaves it out. With two slashed words the last one varies fastest: go in, go out, come in,
    // come out.
    const VaryRow rows[] = {
        {"percent=per cent", {"percent", "per cent", "", ""}},
        {"smell <smelled,smelled/smelt>", {"smell", "smelled", "smelled", "smelt"}},
        {"bang <beng,bong,bung>", {"bang", "beng", "bong", "bung"}},
        {"bang <beng/bong,bung>", {"bang", "beng", "bong", "bung"}},
        {"bang <beng>", {"bang", "beng", "", ""}},
        {"index([pl.]indexes/indices)", {"index", "indexes", "indices", ""}},
        {"formula ([pl.]formulae)", {"formula", "formulae", "", ""}},
        {"bad {worse,worst}", {"bad", "", "", ""}},
        {"according (to)", {"according to", "according", "", ""}},
        {"kilo/kilogram(me)", {"", "", "", ""}},
        {"math(s)/mathematics", {"", "", "", ""}},
        {"bang <beng/bong)", {"", "", "", ""}},
        {"bacterium<[pl.]bacteria)", {"", "", "", ""}},
        {"formula < formulae>", {"", "", "", ""}},
        {"bacterium< bacteria>", {"", "", "", ""}},
        {"bang/bung <beng>", {"bang", "bung<beng>", "", ""}},
        // phrases
        {"be fond (of)", {"be fond of", "be fond ", "", ""}},
        {"look after/for", {"look after", "look for", "", ""}},
        {"go/come in/out", {"go in", "go out", "come in", "come out"}},
        {"apple", {"apple", "", "", ""}},
    };
    for (const VaryRow& row : rows)
        for (int s = 0; s < 4; s++) EXPECT_EQ(Form(s, row.headWord), row.forms[s]) << row.headWord << " selector " << s;
}

TEST(BookDictWordVary, RefusesSelectorsAndLongHeadWords) {
    char result[BOOK_DICT_RESULT_SIZE] = "x";
    EXPECT_EQ(BookDictWordVary_Take(4, "apple", result), 0);
    EXPECT_STREQ(result, "");
    EXPECT_EQ(BookDictWordVary_Take(-1, "apple", result), 0);
    // One character over the limit of 30: all four forms come back empty, yet the call still
    // returns 1.
    std::string longWord(31, 'a');
    for (int s = 0; s < 4; s++) EXPECT_EQ(Form(s, longWord.c_str()), "");
    EXPECT_EQ(Form(0, std::string(30, 'a').c_str()), std::string(30, 'a'));
    // 20 + 1 + 10 makes 31 characters, so the text is too long to count as a phrase despite its
    // blank.
    EXPECT_EQ(BookDictWordIsTeam_Test((std::string(20, 'a') + " " + std::string(10, 'b')).c_str()), 0);
}

TEST(BookDictWordIsTeam, PhrasesAndExceptions) {
    // A blank alone does not decide: "according to" and "per cent" are treated as words, while
    // "to..." is a phrase without any blank.
    const std::pair<const char*, int> rows[] = {
        {"according to", 0}, {"according (to)", 0}, {"per cent", 0},   {"look forward to sth.", 1},
        {"in front of ...", 1}, {"apple", 0},       {"bad {very bad}", 0}, {"smell <smelled smelt>", 0},
        {"percent=per cent", 0}, {"to...", 1},
    };
    for (const auto& row : rows) EXPECT_EQ(BookDictWordIsTeam_Test(row.first), row.second) << row.first;
}

TEST(BookDictWordNotation, MarksCountsAndPieces) {
    int counts[7];
    // The text holds each of the seven marks exactly once.
    EXPECT_EQ(BookDictWordMark_Count("a(b)<c>=d/e,f", counts), 1);
    for (int c : counts) EXPECT_EQ(c, 1);
    EXPECT_EQ(BookDictWordHasMark_Test("apple"), 0);
    EXPECT_EQ(BookDictWordHasMark_Test("a,b"), 1);
    int start = 0, length = 0;
    EXPECT_EQ(BookDictTeamSlash_Seek("go/come in/out", 2, 1, &start, &length), 1);
    // The piece is a span of the original text and keeps the slash that follows it.
    EXPECT_EQ(std::string("go/come in/out").substr(start, length), "in/");
    EXPECT_EQ(BookDictTeamSlash_Seek("go in", 1, 0, &start, &length), 0);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(BookDictTeamParen_Seek("a (b) c (d)", 2, &start, &length), 1);
    // Positions count from 0 and the length includes both brackets.
    EXPECT_EQ(start, 8);
    EXPECT_EQ(length, 3);
    char folded[BOOK_DICT_RESULT_SIZE];
    EXPECT_EQ(BookDictWordSlash_Fold("index([pl.]indexes/indices)", folded), 1);
    EXPECT_STREQ(folded, "index/indexes/indices");
    EXPECT_EQ(BookDictWordSlash_Fold("kilo/kilogram(me)", folded), 0);
    // A refused fold hands back the text unchanged, not an empty one.
    EXPECT_STREQ(folded, "kilo/kilogram(me)");
    // The cut works in place and trims the outer blanks too, so it needs a writable array.
    char text[40] = "  bad {worse} ";
    EXPECT_EQ(BookDictWordBrace_Cut(text), 1);
    EXPECT_STREQ(text, "bad");
}

// Takes a fixed number of bytes and does not stop at a terminator, so i must be below the count of
// the last split.
std::string Part(int i) { return std::string(gShareText + i * BOOK_TEAM_PART_LEN, BOOK_TEAM_PART_LEN); }

// Pads with blanks to the part width; a longer text would be cut to it.
std::string Padded(const char* text) {
    std::string s = text;
    s.resize(BOOK_TEAM_PART_LEN, ' ');
    return s;
}

TEST(BookTeamOmit, SplitsPlaceholderPhrases) {
    int count = -1;
    EXPECT_EQ(BookTeamOmit_Split("look forward to sth.", &count), 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(gShareText), Padded("look") + Padded("forward") + Padded("to") + Padded("sth."));
    EXPECT_EQ(BookTeamOmit_Split("what about sb.?", &count), 1);
    EXPECT_EQ(count, 3);
    // The question mark after the placeholder is dropped.
    EXPECT_EQ(Part(2), Padded("sb."));
    EXPECT_EQ(BookTeamOmit_Split("not...but", &count), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Part(0), Padded("not"));
    EXPECT_EQ(Part(1), Padded("..."));
    EXPECT_EQ(Part(2), Padded("but"));
    // A blank before "..." leaves an empty part.
    EXPECT_EQ(BookTeamOmit_Split("in front of ...", &count), 1);
    // The parts are in, front, of, an empty one and "...".
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Part(3), Padded(""));
    EXPECT_EQ(BookTeamOmit_Split("look after", &count), 0);
    EXPECT_EQ(count, 0);
    // Without a placeholder nothing is split, and the parts of the previous call are cleared as
    // well.
    EXPECT_STREQ(gShareText, "");
    // Longer texts stay inside the buffer and the count stops at six.
    std::string many = "a b c d e f g h i j k l m n o p sth. " + std::string(200, 'z');
    EXPECT_EQ(BookTeamOmit_Split(many.c_str(), &count), 1);
    EXPECT_EQ(count, 6);
    EXPECT_LE(strlen(gShareText), 8u * BOOK_TEAM_PART_LEN);
    int flag = -1;
    for (const char* omit : {"...", "sb.", "sth.", "one's", "sb.'s", "sb's"}) {
        BookTeamIs_Omit(omit, &flag);
        EXPECT_EQ(flag, 1) << omit;
    }
    BookTeamIs_Omit("sb", &flag);
    EXPECT_EQ(flag, 0);
}

}  // namespace
