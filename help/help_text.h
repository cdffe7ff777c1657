// The help pages' texts, one array of line slots per page (its slot count
// is the page form's, help_book.cpp), and the texts drawn off the grid.
#pragma once

// Declares the text arrays for the help pages, numbered 0 to 73, and the texts that are placed on
// their own. Nothing here tells an includer how long a page array is, so the slot count in a
// page's form has to fit its array: HelpPageForm_Paint reads that many entries.
#define HELP_PAGE_COUNT 74
// Joined from adjacent string literals, so HELP_MAKER_NAME must itself expand to a literal. The
// macro is expanded only where it is used, which is why the include may follow it.
#define HELP_AUTHOR_LINE "编著：" HELP_MAKER_NAME
#define HELP_MAKER_FULL HELP_MAKER_NAME "语言学习工作室"

#include "help/help_window.h"

// The extern matters: a const object at namespace scope is otherwise local to its file, so the
// defining file has to include this header or write extern itself.
extern const char* const kHelpVerse[4];
extern const char* const kHelpSlogan[2];
extern const char* const kHelpOtherSlogan[2];
extern const char* const kHelpIconCaption;

// The bound is left open, so sizeof cannot be applied to it from this declaration. A null or empty
// entry is a blank slot, which HelpSlot_Paint skips while its row stays free.
extern const char* const kHelpText0[];
extern const char* const kHelpText1[];
extern const char* const kHelpText2[];
extern const char* const kHelpText3[];
extern const char* const kHelpText4[];
extern const char* const kHelpText5[];
extern const char* const kHelpText6[];
extern const char* const kHelpText7[];
extern const char* const kHelpText8[];
extern const char* const kHelpText9[];
extern const char* const kHelpText10[];
extern const char* const kHelpText11[];
extern const char* const kHelpText12[];
extern const char* const kHelpText13[];
extern const char* const kHelpText14[];
extern const char* const kHelpText15[];
extern const char* const kHelpText16[];
extern const char* const kHelpText17[];
extern const char* const kHelpText18[];
extern const char* const kHelpText19[];
extern const char* const kHelpText20[];
extern const char* const kHelpText21[];
extern const char* const kHelpText22[];
extern const char* const kHelpText23[];
extern const char* const kHelpText24[];
extern const char* const kHelpText25[];
extern const char* const kHelpText26[];
extern const char* const kHelpText27[];
extern const char* const kHelpText28[];
extern const char* const kHelpText29[];
extern const char* const kHelpText30[];
extern const char* const kHelpText31[];
extern const char* const kHelpText32[];
extern const char* const kHelpText33[];
extern const char* const kHelpText34[];
extern const char* const kHelpText35[];
extern const char* const kHelpText36[];
extern const char* const kHelpText37[];
extern const char* const kHelpText38[];
extern const char* const kHelpText39[];
extern const char* const kHelpText40[];
extern const char* const kHelpText41[];
extern const char* const kHelpText42[];
extern const char* const kHelpText43[];
extern const char* const kHelpText44[];
extern const char* const kHelpText45[];
extern const char* const kHelpText46[];
extern const char* const kHelpText47[];
extern const char* const kHelpText48[];
extern const char* const kHelpText49[];
extern const char* const kHelpText50[];
extern const char* const kHelpText51[];
extern const char* const kHelpText52[];
extern const char* const kHelpText53[];
extern const char* const kHelpText54[];
extern const char* const kHelpText55[];
extern const char* const kHelpText56[];
extern const char* const kHelpText57[];
extern const char* const kHelpText58[];
extern const char* const kHelpText59[];
extern const char* const kHelpText60[];
extern const char* const kHelpText61[];
extern const char* const kHelpText62[];
extern const char* const kHelpText63[];
extern const char* const kHelpText64[];
extern const char* const kHelpText65[];
extern const char* const kHelpText66[];
extern const char* const kHelpText67[];
extern const char* const kHelpText68[];
extern const char* const kHelpText69[];
extern const char* const kHelpText70[];
extern const char* const kHelpText71[];
extern const char* const kHelpText72[];
// The last index is HELP_PAGE_COUNT - 1, so the two change together.
extern const char* const kHelpText73[];
