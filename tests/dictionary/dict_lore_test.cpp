// The lore dictionary lookup with its reductions, the phonetic lookup and
// the word tests.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/dict_lore.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Fills with blanks or cuts to n bytes, as the fixed columns of an answer need.
std::string Pad(const std::string& s, size_t n) {
    std::string t = s;
    t.resize(n, ' ');
    return t;
}

// The lookup's form (columns 1 to 30), or "-" when nothing answers.
std::string Found(const char* word) {
    // The "x" shows whether a failed lookup really empties the buffer.
    char out[DICT_LORE_RESULT_LEN + 1] = "x";
    if (!DictLoreWord_Take(word, out)) {
        EXPECT_STREQ(out, "");
        return "-";
    }
    // An answer has a fixed length: 30 for the form, 30 for the phonetics and 40 for the meaning.
    // The LY column is not part of it.
    EXPECT_EQ(strlen(out), 100u) << word;
    std::string form(out, 30);
    // An all-blank form gives npos, and npos + 1 wraps to 0, so the result is an empty string.
    return form.substr(0, form.find_last_not_of(' ') + 1);
}

class DictLoreTest : public ProgramDirTest {
protected:
    // Phonetics and meaning are made from the word itself, so each column of an answer shows which
    // record it came from. Every call replaces the table of the call before, and the words must
    // come sorted ignoring case.
    void Lore(const std::vector<std::string>& words) {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& w : words) rows.push_back({w, "[" + w + "]", "义" + w, "A"});
        ASSERT_TRUE(DictTestLore_Write(rows));
    }
};

TEST_F(DictLoreTest, NumbersAndCapitalsAnswerThemselves) {
    // Must run before the first Lore call: without the table even a number, which needs no record,
    // gets no answer.
    EXPECT_EQ(Found("3-to-5"), "-");  // no dictionary file: nothing at all
    Lore({"ok", "tv"});
    // None of these is in the table. The word comes back as its own form and its own meaning, with
    // the phonetic columns blank.
    for (const char* w : {"3-to-5", "1990s", "19th-century", "5,000", "No.3", "2.5million", "USA", "ABC", "-to-"}) {
        char out[DICT_LORE_RESULT_LEN + 1];
        ASSERT_EQ(DictLoreWord_Take(w, out), 1) << w;
        EXPECT_EQ(std::string(out), Pad(w, 60) + Pad(w, 40)) << w;
    }
    // Not taken for capitals: looked up like other words.
    EXPECT_EQ(Found("OK"), "ok");
    EXPECT_EQ(Found("TV"), "tv");
    EXPECT_EQ(Found("A"), "-");
    EXPECT_EQ(Found("I"), "-");
    EXPECT_EQ(Found("   "), "-");
}

// The order of the reductions is shown by taking the winning form out of the table and asking
// again. "stopped" gives "stoppe", then "stopp", then "stop"; "running" gives "runn", then
// "runne", then "run".
TEST_F(DictLoreTest, ReductionsInOrder) {
    struct Case {
        std::vector<std::string> lore;  // sorted ignoring case
        const char* word;
        const char* found;
    };
    // Some rows show refusals: "wolves" does not reach "wolf" though "shelves" reaches "shelf",
    // and "has" and "is" do not lose their s. "was" tries the cut form "wa" before the irregular
    // "am". Brackets and a final digit are not both removed, so "[book2]" misses "book".
    const Case cases[] = {
        {{"shelf"}, "shelves", "shelf"},
        {{"wolf"}, "wolves", "-"},
        {{"us", "use"}, "using", "us"},
        {{"use"}, "using", "use"},
        {{"box", "boxe"}, "boxes", "boxe"},
        {{"box"}, "boxes", "box"},
        {{"fly"}, "flies", "fly"},
        {{"stop", "stopp", "stoppe"}, "stopped", "stoppe"},
        {{"stop", "stopp"}, "stopped", "stopp"},
        {{"stop"}, "stopped", "stop"},
        {{"run", "runn", "runne"}, "running", "runn"},
        {{"run", "runne"}, "running", "runne"},
        {{"run"}, "running", "run"},
        {{"book"}, "[book]", "book"},
        {{"woman"}, "women", "woman"},
        {{"lesson"}, "lesson2", "lesson"},
        {{"iPod"}, "iPod2", "-"},
        {{"book", "book2"}, "[book2]", "book2"},
        {{"book"}, "[book2]", "-"},
        {{"am", "wa"}, "was", "wa"},
        {{"am"}, "was", "am"},
        {{"are"}, "were", "are"},
        {{"hot"}, "hotter", "hot"},
        {{"child"}, "children", "child"},
        {{"go"}, "gone", "go"},
        {{"ha"}, "has", "-"},
        {{"i"}, "is", "-"},
        {{"Tom"}, "Tom's", "Tom"},
        {{"Roo"}, "Roo", "Roo"},
    };
    for (const Case& c : cases) {
        // Only this row's words can answer, so a form found in an earlier row cannot help.
        Lore(c.lore);
        EXPECT_EQ(Found(c.word), c.found) << c.word;
    }
    // The glossary: the comparative table leads to it.
    Lore({"stir"});
    char out[DICT_LORE_RESULT_LEN + 1];
    // The table holds only "stir", so neither the form "stir-fry" nor its meaning can come from a
    // record.
    ASSERT_EQ(DictLoreWord_Take("stir-fried", out), 1);
    EXPECT_EQ(std::string(out), Pad("stir-fry", 60) + Pad("用旺火炒", 40));
    ASSERT_EQ(DictLoreWord_Take("Pooh", out), 1);
    EXPECT_EQ(std::string(out), Pad("Pooh", 60) + Pad("维尼", 40));
}

TEST_F(DictLoreTest, ExactCaseWithinTwoRecords) {
    // "Apple" and "apple" are equal to a search that ignores case, so the lookup has to compare
    // the neighbouring record too before it settles.
    Lore({"ant", "Apple", "apple", "bee"});
    char out[DICT_LORE_RESULT_LEN + 1];
    ASSERT_EQ(DictLoreWord_Take("apple", out), 1);
    EXPECT_EQ(std::string(out, 30), Pad("apple", 30));
    EXPECT_EQ(std::string(out + 30, 30), Pad("[apple]", 30));
    EXPECT_EQ(std::string(out + 60, 40), Pad("义apple", 40));
    // None exactly equal: the record the search met.
    ASSERT_EQ(DictLoreWord_Take("aPPLE", out), 1);
    // With no exact match the answer keeps the record's spelling, not the one asked for.
    EXPECT_EQ(std::string(out, 30), Pad("Apple", 30));
    // A word longer than 30 characters is found by its first 30.
    Lore({std::string(30, 'k')});
    // The word asked for has 33 characters and the record 30, so the last three take no part in
    // the comparison.
    EXPECT_EQ(Found((std::string(30, 'k') + "xyz").c_str()), std::string(30, 'k'));
}

// The return value speaks of the table, not of the word: 0 without a file, but 1 for "pear", which
// is missing, and for a table with no rows. Callers must look at the text to know whether a
// phonetic was found.
TEST_F(ProgramDirTest, DictMeetFindsPhonetics) {
    char out[DICT_MEET_SIZE] = "x";
    EXPECT_EQ(DictMeet_Take("apple", out), 0);
    EXPECT_STREQ(out, "");
    ASSERT_TRUE(DictTestMeet_Write({{"Apple", "'aepl1"}, {"apple", "'aepl"}, {"look after", "luk 'a:ft@"}}));
    EXPECT_EQ(DictMeet_Take("apple", out), 1);
    EXPECT_STREQ(out, "'aepl");
    EXPECT_EQ(DictMeet_Take("Apple", out), 1);
    EXPECT_STREQ(out, "'aepl1");
    EXPECT_EQ(DictMeet_Take("APPLE", out), 1);  // the record the search met
    EXPECT_STREQ(out, "'aepl");
    EXPECT_EQ(DictMeet_Take("look after", out), 1);
    EXPECT_STREQ(out, "luk 'a:ft@");
    EXPECT_EQ(DictMeet_Take("pear", out), 1);
    EXPECT_STREQ(out, "");
    ASSERT_TRUE(DictTestMeet_Write({}));
    EXPECT_EQ(DictMeet_Take("apple", out), 1);
    EXPECT_STREQ(out, "");
}

TEST(DictLoreTests, WordTestsAndTables) {
    // Units count only for some endings: "12kg" passes and "4x" does not. An empty string passes
    // as a number, so a caller that minds must test for it first.
    const std::pair<const char*, int> numbers[] = {
        {"3-to-5", 1}, {"1990s", 1},  {"19th-century", 1}, {"5,000", 1},   {"No.3", 1},  {"2.5million", 1},
        {"10-year", 1}, {"year-10", 1}, {"3/4", 1},         {"a/4", 0},     {"apple", 0}, {"12kg", 1},
        {"60mph", 1},  {"7pm", 1},    {"4x", 0},           {"", 1},
    };
    for (const auto& n : numbers) EXPECT_EQ(DictWordNumber_Test(n.first), n.second) << n.first;
    // A final digit counts only after certain words: "lesson2" passes, while "b2", "AB2" and
    // "ab-2" do not.
    const std::pair<const char*, int> tailDigits[] = {
        {"lesson2", 1}, {"unit12", 1}, {"iPod2", 1}, {"ab-2", 0}, {"A12", 0}, {"AB2", 0}, {"b2", 0}, {"x123", 0},
    };
    for (const auto& t : tailDigits) EXPECT_EQ(DictWordTailDigit_Test(t.first), t.second) << t.first;
    EXPECT_EQ(DictWordAllCaps_Test("USA"), 1);
    EXPECT_EQ(DictWordAllCaps_Test("O.K."), 0);
    EXPECT_EQ(DictWordAllCaps_Test("Usa"), 0);
    EXPECT_EQ(DictTextDigits_Test("$1,000 [2]"), 1);
    EXPECT_EQ(DictTextLetters_Test("Stir-fry now"), 1);
    EXPECT_EQ(DictTextLetters_Test("a1"), 0);
    char out[32];
    // An empty base stands for a refusal: return 0 and an empty result.
    struct Stem {
        int (*func)(const char*, char*);
        const char* word;
        const char* base;
    };
    // Case is not handled alike: "Stir-fried" is answered in small letters, while "Went" gets
    // nothing from the past table.
    const Stem stems[] = {
        {DictWordPlural_Stem, "teeth", "tooth"},    {DictWordPast_Stem, "was", "am"},
        {DictWordPastPart_Stem, "gash", "gush"},    {DictWordMoreMost_Stem, "Stir-fried", "stir-fry"},
        {DictWordMoreMost_Stem, "using", "use"},    {DictWordPast_Stem, "Went", ""},
        {DictWordResString_Find, "went", ""},       {DictWordResStringAll_Take, "go", ""},
    };
    for (const Stem& s : stems) {
        // The comparison yields exactly 0 or 1, so any other non-zero return would fail.
        EXPECT_EQ(s.func(s.word, out), s.base[0] != 0) << s.word;
        EXPECT_STREQ(out, s.base) << s.word;
    }
    // A refused reduction here gives an empty form, unlike the syllabus rules, which can hand the
    // word back: DictFormTailEs_Cut returns "goes" itself.
    struct Reduce {
        int (*func)(const char*, char*);
        const char* word;
        const char* form;
    };
    // "using" gets nothing from DictWordTailIngE_Turn; its "use" comes from DictWordMoreMost_Stem
    // in the rows above. The twin cuts are selective too: "running" loses a letter and "added" is
    // refused.
    const Reduce reduces[] = {
        {DictWordTailS_Cut, "has", ""},           {DictWordTailS_Cut, "is", ""},
        {DictWordTailVes_Turn, "knives", ""},     {DictWordTailVes_Turn, "shelves", "shelf"},
        {DictWordTailEs_Cut, "watches", "watch"}, {DictWordTailEs_Cut, "goes", ""},
        {DictWordTailEd_Cut, "stir-fried", "stir-fry"}, {DictWordTailEdTwin_Cut, "added", ""},
        {DictWordTailIngTwin_Cut, "running", "run"}, {DictWordTailIngE_Turn, "using", ""},
        {DictWordMarkTidy_Cut, "Tom's", "Tom"},   {DictWordMarkTidy_Cut, "ab", ""},
    };
    for (const Reduce& r : reduces) {
        EXPECT_EQ(r.func(r.word, out), r.form[0] != 0) << r.word;
        // The buffer still holds the previous row's text, so a refusal has to clear it.
        EXPECT_STREQ(out, r.form) << r.word;
    }
}

}  // namespace
