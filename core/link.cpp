// The program folder and the path builder.
#include "core/link.h"

#include <cstring>

#include "core/func.h"
#include "core/trace.h"

// Joins the program folder, a sub-folder and a file name into a path once each part's length has
// passed. LinkUserName_Take tests the name before LinkCurr_Dir sees it, because LinkCurr_Dir takes
// a name with a backslash as a complete path. Both empty out first, so a refused call leaves the
// empty text.
char gBaseProgramDir[65] = "";

// The parts and the (empty) result of a refused path, on the developer
// trace.
static void LinkFail_Trace(int step, const char* subFolder, const char* fileName, const char* out) {
    TraceText_Show(300, step, "nStep");
    TraceText_Show(330, (int)strlen(gBaseProgramDir), gBaseProgramDir);
    TraceText_Show(350, (int)strlen(subFolder), subFolder);
    TraceText_Show(370, (int)strlen(fileName), fileName);
    TraceText_Show(390, 0, "");
    TraceText_Show(420, (int)strlen(out), out);
}

// The first limit a part exceeds (1 folder, 2 sub-folder, 3 file name), or 0.
static int LinkPart_TooLong(const char* subFolder, const char* fileName) {
    // 42 + 10 + 12 characters, two added backslashes and the zero byte make the 67 bytes out must
    // hold.
    if (strlen(gBaseProgramDir) > 42) return 1;
    if (strlen(subFolder) > 10) return 2;
    if (strlen(fileName) > 12) return 3;
    return 0;
}

char* LinkCurr_Dir(char* out, const char* subFolder, const char* fileName) {
    out[0] = 0;
    int step = LinkPart_TooLong(subFolder, fileName);
    if (step != 0) {
        LinkFail_Trace(step, subFolder, fileName, out);
    } else if (strchr(fileName, '\\') != nullptr) {
        strcpy(out, fileName);
    } else {
        strcpy(out, gBaseProgramDir);
        if (subFolder[0] != '\\') strcat(out, "\\");
        strcat(out, subFolder);
        size_t subLength = strlen(subFolder);
        // An empty sub-folder already got its backslash above, so "\tmp\q1", "" and "a.txt" give
        // "\tmp\q1\a.txt" with no doubled one.
        if (subLength > 0 && fileName[0] != '\\' && subFolder[subLength - 1] != '\\') strcat(out, "\\");
        strcat(out, fileName);
    }
    FuncFail_Report(step == 0, "LinkCurr_Dir");
    return out;
}

int LinkUserName_Valid(const char* name) {
    if (name[0] == 0 || strstr(name, "..") != nullptr) return 0;
    for (const char* p = name; *p; p++)
        if ((unsigned char)*p < 32 || *p == '\\' || *p == '/' || *p == ':') return 0;
    return 1;
}

char* LinkUserName_Take(char* out, const char* subFolder, const char* name) {
    out[0] = 0;
    int ok = LinkUserName_Valid(name);
    // The empty text is the only sign of refusal here, as LinkCurr_Dir returns out either way.
    if (ok) ok = LinkCurr_Dir(out, subFolder, name)[0] != 0;
    FuncFail_Report(ok, "LinkUserName_Take");
    return out;
}
