// Pieces of the tests of the libraries a book gives back (the cooked
// library, the finalized text's temporary library, the next level's
// secondary library): a library's state read back through the library
// layer in the line form of the goldens, book-making tables built from the
// hand-written ".rec" goldens, a syllabus pack that gives the automatic
// steps their dictionary forms, and a cook table of given sentences.
#pragma once

#include <string>
#include <vector>

// The library as the goldens show it: "stamp <kind> <volume> <lesson>",
// "<key>=<value>" for the keys the book tools write (and 篇幅), the
// counts, "S<JS>|<text>|<translation>|<note>|<CL>" per sentence and
// "W<JS>.<CS>|<DC>|<YC>|<CY>|<HX>" per word record (HX 'Y' or '-').
// "missing" when there is no file.
std::string BoneLibrary_Dump(const std::string& path);

// The bytes of a book-making table written by hand in tests/book/golden as
// a ".rec" file: "# " lines are notes, "record" begins a record (887
// blanks), "<byte> <text>" puts the text (the rest of the line after the
// first blank) at that byte of the record. The header is that of the empty
// table of "make_sent_empty.hex" with the record count; 0x1A ends it.
std::string BoneTable_Golden(const char* name);

// "\Module\QivDG.dat" holding each (word, meaning), so that the automatic
// form fill gives each word written so (or one of its forms) its form.
bool BonePack_Make(const std::vector<std::vector<std::string>>& words);

// The finalized text's setting of "大学较高": its target list of the
// sixteen fruits (harvest_fixture.h), a pack knowing them and its empty raw
// table.
bool BoneFruits_Make();

// A sentence of a cook table: its source and its English text.
struct BoneCookSent {
    std::string file;
    int number;
    std::string text;
};
// The cook table Cook\<list>.dbf made afresh with the sentences in order.
bool BoneCook_Make(const std::string& listName, const std::vector<BoneCookSent>& sents);
