// Services of the main window and of the dictionaries, installed at their
// start-up; the defaults below stand in until then.
#include "library/hooks_book.h"

#include <cstring>

#include "core/file/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "library/gnaw_file.h"

// A library is chosen only with this many sentences.
#define HOOK_BOOK_SENT_LEAST 5
// With its end byte, a head-word of this length exactly fills the 31 bytes of the result.
#define HOOK_BOOK_WORD_LEN 30

static int HookBodyJKname_Check(const char* name) {
    char path[MAX_PATH];
    DWORD count = 0;
    LinkUserName_Take(path, "\\Sentence\\", name);
    // The count is read only from a file that exists; 4 sentences fail, 5 pass. A failure is
    // reported under the name of the service, not of this default.
    int ok = path[0] != 0 && BaseFile_Exist(path) && GnawReadRec_Num(path, "Sent", &count) &&
             count >= HOOK_BOOK_SENT_LEAST;
    return FuncFail_Flag(ok, "BodyJKname_Save");
}

static int HookHostLoadBook_File(HDC dc, const char* name) {
    char path[MAX_PATH];
    LinkUserName_Take(path, "\\Sentence\\", name);
    int ok = path[0] != 0 && BaseFile_Exist(path);
    return FuncFail_Flag(ok, "HostLoadBook_Face");
}

static int HookHostBookFaceHead_None(HDC dc) { return 0; }

static int HookBookDictWordVary_Plain(int selector, const char* headWord, char* result) {
    result[0] = 0;
    if (selector < 0 || selector > 3) return 0;
    // A form that does not exist is still a valid question: the answer is 1 with an empty result.
    // The length is tested before the cut at "{", so a long head-word is left out even if the part
    // before the brace would fit.
    if (selector > 0 || strlen(headWord) > HOOK_BOOK_WORD_LEN) return 1;
    strcpy(result, headWord);
    char* brace = strchr(result, '{');
    if (brace != nullptr) *brace = 0;
    // The trim follows the cut, which can leave a blank at the end: "run {v}" becomes "run " and
    // then "run".
    TextTailBlank_Cut(TextHeadBlank_Cut(result));
    return 1;
}

// The pointers start at the defaults and the setters turn null into a default, so they are never
// null and the calls need no test.
static HookBodyJKnameSaveFunc gHookBodyJKnameSave = HookBodyJKname_Check;
static HookHostLoadBookFaceFunc gHookHostLoadBookFace = HookHostLoadBook_File;
static HookHostBookFaceHeadFunc gHookHostBookFaceHead = HookHostBookFaceHead_None;
static HookBookDictWordVaryFunc gHookBookDictWordVary = HookBookDictWordVary_Plain;

void HookBodyJKnameSave_Set(HookBodyJKnameSaveFunc func) {
    gHookBodyJKnameSave = func != nullptr ? func : HookBodyJKname_Check;
}

int HookBodyJKname_Save(const char* name) { return gHookBodyJKnameSave(name); }

void HookHostLoadBookFace_Set(HookHostLoadBookFaceFunc func) {
    gHookHostLoadBookFace = func != nullptr ? func : HookHostLoadBook_File;
}

int HookHostLoadBook_Face(HDC dc, const char* name) { return gHookHostLoadBookFace(dc, name); }

void HookHostBookFaceHead_Set(HookHostBookFaceHeadFunc func) {
    gHookHostBookFaceHead = func != nullptr ? func : HookHostBookFaceHead_None;
}

int HookHostBookFaceHead_Paint(HDC dc) { return gHookHostBookFaceHead(dc); }

void HookBookDictWordVary_Set(HookBookDictWordVaryFunc func) {
    gHookBookDictWordVary = func != nullptr ? func : HookBookDictWordVary_Plain;
}

int HookBookDictWordVary_Take(int selector, const char* headWord, char* result) {
    // Emptied here as well, so that an installed function which leaves the result untouched still
    // gives an empty text.
    result[0] = 0;
    return gHookBookDictWordVary(selector, headWord, result);
}
