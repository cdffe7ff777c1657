// The candidate forms of the syllabus search.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/dict_form.h"

namespace {

// One signature for all the rules, word in and form out, lets a single table drive them.
typedef int (*FormFunc)(const char*, char*);

// The flag and the form are checked apart because neither follows from the other: "book" comes
// back unchanged with 1, "goes" unchanged with 0, and "24" gives an empty form with 0.
struct FormRow {
    FormFunc func;
    const char* word;
    const char* form;
    int flag;
};

TEST(DictForm, Rules) {
    // The forms are candidates to look up and need not be words: "knives" gives "knif", "bus"
    // gives "bu". The -ed and -ing rules treat a double letter differently, so "called" keeps both
    // letters as "call" while "calling" loses one as "cal". Blanks around a word are dropped, as
    // in " apples " and " 23 ".
    const FormRow rows[] = {
        {DictFormFirstLower_Take, "Books", "books", 1},
        {DictFormFirstLower_Take, "", "", 0},
        {DictFormTailS_Cut, "books", "book", 1},
        {DictFormTailS_Cut, " apples ", "apple", 1},
        {DictFormTailS_Cut, "Tom's", "Tom", 1},
        {DictFormTailS_Cut, "teachers'", "teacher", 1},
        {DictFormTailS_Cut, "it's", "it", 1},
        {DictFormTailS_Cut, "has", "has", 0},
        {DictFormTailS_Cut, "bus", "bu", 1},
        {DictFormTailS_Cut, "BOOKS", "BOOKS", 1},
        {DictFormTailS_Cut, "book", "book", 1},
        {DictFormTailEs_Cut, "wolves", "wolf", 1},
        {DictFormTailEs_Cut, "knives", "knif", 1},
        {DictFormTailEs_Cut, "cities", "city", 1},
        {DictFormTailEs_Cut, "boxes", "box", 1},
        {DictFormTailEs_Cut, "watches", "watch", 1},
        {DictFormTailEs_Cut, "wishes", "wish", 1},
        {DictFormTailEs_Cut, "potatoes", "potato", 1},
        {DictFormTailEs_Cut, "goes", "goes", 0},
        {DictFormTailEs_Cut, "tries", "try", 1},
        {DictFormTailEs_Cut, "plays", "plays", 0},
        {DictFormTailMen_Turn, "women", "woman", 1},
        {DictFormTailMen_Turn, "men", "men", 0},
        {DictFormTailD_Cut, "used", "use", 1},
        {DictFormTailEd_Cut, "tried", "try", 1},
        {DictFormTailEd_Cut, "stopped", "stop", 1},
        {DictFormTailEd_Cut, "added", "add", 1},
        {DictFormTailEd_Cut, "called", "call", 1},
        {DictFormTailIng_Cut, "running", "run", 1},
        {DictFormTailIng_Cut, "calling", "cal", 1},
        {DictFormTailIngE_Turn, "using", "use", 1},
        {DictFormTailIngE_Turn, "making", "make", 1},
        {DictFormTailEstEr_Cut, "biggest", "big", 1},
        {DictFormTailEstEr_Cut, "happiest", "happy", 1},
        {DictFormTailEstEr_Cut, "happier", "happy", 1},
        {DictFormTailEstEr_Cut, "bigger", "big", 1},
        {DictFormTailEstEr_Cut, "teacher", "teach", 1},
        {DictFormTailEstErE_Cut, "largest", "large", 1},
        {DictFormTailEstErE_Cut, "larger", "large", 1},
        {DictFormNumber_Word, "12", "twelve", 1},
        {DictFormNumber_Word, " 23 ", "twenty-three", 1},
        {DictFormNumber_Word, "24", "", 0},
        {DictFormNumber_Word, "0", "", 0},
        {DictFormNumber_Word, "100", "", 0},
    };
    for (const FormRow& row : rows) {
        // The buffer starts with "x" so that a rule which returns 0 without writing its result
        // fails the comparison with "".
        char out[32] = "x";
        // EXPECT lets the remaining rows run after a mismatch, and the word printed with it tells
        // which row failed.
        EXPECT_EQ(row.func(row.word, out), row.flag) << row.word;
        EXPECT_STREQ(out, row.form) << row.word;
    }
}

}  // namespace
