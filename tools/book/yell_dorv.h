// The corpus texts and the corpus libraries, in the corpus folder (setting
// "corpus"): the line check of the corpus text "BNC71w.txt" (line length
// and word count, the first offending line reported in "zzzYella.txt"
// beside it), the two tidy steps of a corpus line, and the cutting of a
// corpus table ("ylBNC71w.dbf", "ylCNN98w.dbf": one sentence in the 250
// characters from byte 2 of each record) into the numbered libraries
// "\Sentence\YL<corpus>%03d.vub" of 1000 sentences each. Each reports with
// its own name.
#pragma once

#define YELL_DORV_FOLDER "corpus"  // the developer setting of the corpus folder
#define YELL_DORV_TEXT "BNC71w.txt"
#define YELL_DORV_REPORT "zzzYella.txt"
#define YELL_DORV_SENT_AT 2
#define YELL_DORV_SENT_LEN 250
#define YELL_DORV_LIBRARY_SENTS 1000
#define YELL_DORV_LINE_MOST 300   // bytes of a corpus line
#define YELL_DORV_WORD_MOST 100   // words of a corpus line
#define YELL_DORV_LIST_FROM 714000  // lines from here on are listed in the report

int YellDorvSent_Test();
// Both change text in place and return 1.
int YellLineNumber_Cut(char* text);
int YellLineCnn_Cut(char* text);
// The words of a line as the library splits them, not capped at the
// library's 100.
int YellLineWord_Count(const char* line);
// The libraries first to last of "BNC" or "CNN" (as long as the table has
// sentences for them); a library that cannot be made whole is deleted and
// ends the run.
int YellDorvSaveBone_Gnaw(const char* corpus, int first, int last);
