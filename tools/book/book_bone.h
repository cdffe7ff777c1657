// The cooked sentence library: the cook table of a book written as a
// sentence library in "\Sentence\" with the built-in header of that book,
// its sentences without translations, the automatic word steps run on it
// and its target-list words marked as core words. The steps that make a
// library of a book's sentences (creation with stamp and parameters, one
// sentence written, the automatic word steps) serve the finalized text and
// the next level too. Operations return 1 or 0 and report with their own
// name; the shared steps do not report.
#pragma once

#include <string>

#define BOOK_BONE_SENT_MOST 1000         // sentences a library holds
#define BOOK_BONE_CHIN "(译文暂无)"      // the translation of every sentence written
#define BOOK_BONE_TRACE_Y 200

// One parameter of a new library.
struct BookBonePara {
    const char* key;
    const char* value;
};

// Creates the library at path afresh (GnawCreateNew_File), writes its
// identity stamp (kind "S", "N" or "X", volume, lesson), the parameters in
// order and, when mode is not null, the study mode. When any of these
// fails the library made here is deleted (a file a failed creation left in
// place is not touched), a trace line names the step, and the result is 0.
int BookBoneGnaw_Create(const char* path, const char* kind, int volume, int lesson, const BookBonePara* paras,
                        int count, const char* mode);
// Writes sentence n (from 1): the text, the translation "(译文暂无)", the
// note, the number n - 1 and the word count of the text; then the Sent
// count n.
int BookBoneSent_Add(const char* path, int n, const std::string& text, const std::string& note);
// The automatic word steps on the library, in order: split, forms and
// meanings, adjacent phrases, phrases with omitted parts, the recount,
// phonetics; their results are not examined (each reports its own).
// traced: the steps' progress texts of the finalized text are drawn.
void BookBoneAuto_Run(const char* path, int traced);

// The cook table Cook\<list>.dbf written as the library of the list's
// built-in book row (only "八年级上": "TempG8SR.vub"), at most 1000
// sentences, core words marked.
int BookCookSaveBone_Gnaw(const char* listName);
// Marks HX of every word record of the library file (in "\Sentence\")
// whose dictionary form the list's target list holds ('Y', else blank),
// and writes the list's head word into DC where it is written otherwise.
int BookAutoGnawFill_Core(const char* file, const char* listName);
// The ring check: the first start s (0 to 19) from which 102 moves of 9
// places round a ring of 20 end on place 0, traced "找到了起点！" with s.
int BookMakeRingStart_Find();
