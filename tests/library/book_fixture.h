// Shared pieces of the tests of library editing, the library list, format
// upgrades, the start-up choice and word audio: libraries filled through the
// program's own record operations, their decoded state for comparisons,
// old-layout libraries built byte by byte, and the crash check of an
// operation that writes a library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/library/lib_fixture.h"

// One sentence to add: texts and the three voice pairs (start, end).
struct BookTestSent {
    const char* text;
    const char* chin;
    uint32_t wave[3][2];
    const char* explain;
    const char* note;
};

// Appends a sentence as record count + 1 with JS = count.
bool BookTestSent_Add(const std::string& path, const BookTestSent& sent);
// Appends n sentences "Sentence number k has five words." (k from the
// current count).
bool BookTestSents_Add(const std::string& path, int n);
// Stores a word through the sorted store.
bool BookTestWord_Add(const std::string& path, int js, int cs, const char* word, const char* chin,
                      uint32_t start = 0, uint32_t end = 0, const char* orig = nullptr, int core = 0);
// Appends an 11025 Hz 8-bit mono clip of n sample bytes; its span.
bool BookTestClip_Append(const std::string& path, size_t n, uint32_t* start, uint32_t* end, int seed = 3);

// The decoded state of a library: versions, stamp, dust, every parameter,
// counts, every sentence and word record as the record readers give them,
// the cover tag and the file size. "missing" when there is no file.
std::string BookTestLibrary_State(const std::string& path);
// The list VubBook.dat: an empty list of the program's layout.
std::string BookTestList_Path();
bool BookTestList_Make();
// The file names of the list's records in order.
std::vector<std::string> BookTestList_Names();

// A coded field: text blank-padded or cut to width, then through code
// (a coder or a decoder; none: as it is).
std::string BookTestCoded(const char* text, int width, char* (*code)(char*));
// A library of the v1.0 layout: a current library whose parameters are
// then written at the v1.0 places and whose main version is "v1.0".
struct BookTestPara {
    int at;
    int width;
    const char* text;
};
bool BookTestOld10_Make(const std::string& path, int volume, const std::vector<BookTestPara>& paras);

// One record of the v0.1 layout (sentence numbers from 1).
struct BookTestOldSent {
    const char* text;  // coded as a current library codes it
    const char* chin;
    std::string wave1;  // sample bytes of the voice-1 clip, empty for none
    std::string wave2;
};
struct BookTestOldWord {
    int js;  // from 1
    int cs;
    const char* word;
    const char* chin;
    std::string wave;
};
// The bytes of a v0.1 library: tables at 2001/4001 and 3001/1000001, the
// parameters at 400, 500, 600 and 630, the clips appended behind the words.
std::string BookTestOld01_Bytes(const std::vector<BookTestOldSent>& sents, const std::vector<BookTestOldWord>& words,
                                const char* title, const char* reader, int speed);

// Runs op once undisturbed, then again failing its n-th point in this
// process, and ending a child process right after it cleanly, for chosen
// n: every n of a short operation, else samples and every phase's first
// and last; and cutting the power there (tests/core/fault_sweep.h): at
// every point of a short operation, else at each phase's first and last,
// and once op returned. Before each run the files hold their first bytes
// (or are absent); after it, opening recovers them and state() must be
// that before op or that after the undisturbed run; a run that failed must
// leave the old state, and a cut once op returned the new one. Then each
// page load of op's transactions tried (FaultLoads_Tried) fails in turn:
// the state is still that before op or after it, and one of the first
// path's loads fails op. every: every n, however long op is.
void BookTestCrash_Check(const std::vector<std::string>& paths, int (*op)(), std::string (*state)(),
                         bool every = false);
