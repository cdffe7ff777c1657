// The open-and-close check reads a source file whole and follows its
// functions line by line by their braces; the timing frame draws each pass as a
// trace line. Reports are built as text and written whole once.
#include "core/code.h"

#include <cstdio>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/trace.h"

namespace {

// A line may name the function that a following brace opens when its text
// before the first "(" is shorter than this.
const size_t kCandidateMost = 30;
// The name gets its "()" when shorter than this.
const size_t kNameBracketsBelow = 28;

// The function being followed through a file.
struct CodeFunction {
    int opens;
    int closes;
    char name[CODE_NAME_SIZE];
};

// What counts an open and a close on a line; written in two pieces so that
// the check does not count these lines of its own source.
const char kOpenMark[] = "BaseFile" "Open";
const char kCloseMark[] = "BaseFile_" "Close(";
const char kCloseMarkOld[] = "BaseFile" "Close(";

// A line longer than this ends the reading of a file.
const size_t kLineMost = 300;

// The line without its comment and the trailing blanks before it.
void CodeLine_Clean(char* line) {
    char* comment = strstr(line, "//");
    if (comment != nullptr) *comment = 0;
    size_t n = strlen(line);
    while (n > 0 && line[n - 1] == ' ') line[--n] = 0;
}

// The text before the first "(" when it is short enough to be a name.
void CodeCandidate_Take(const char* line, char* candidate) {
    const char* bracket = strchr(line, '(');
    if (bracket == nullptr || (size_t)(bracket - line) >= kCandidateMost) return;
    snprintf(candidate, CODE_NAME_SIZE, "%.*s", (int)(bracket - line), line);
}

// A function opens on a line that begins with "{", or, as our sources
// write it, on a line at depth 0 that ends with "{".
bool CodeFunction_Starts(const char* line, int depth) {
    size_t n = strlen(line);
    return line[0] == '{' || (depth == 0 && n > 0 && line[n - 1] == '{');
}

int CodeCloses_Count(const char* line) {
    return strstr(line, kCloseMark) != nullptr || strstr(line, kCloseMarkOld) != nullptr;
}

void CodeUnbalanced_Name(const CodeFunction& function, char* name) {
    if (strlen(function.name) < kNameBracketsBelow)
        snprintf(name, CODE_NAME_SIZE, "%s()", function.name);
    else
        snprintf(name, CODE_NAME_SIZE, "%s", function.name);
}

// The next line of the text from *at, without its line end (LF, or CR LF
// as sources saved on Windows end it), bytes below 32 as
// blanks and its trailing blanks cut. False at the end of the text and at
// a line too long to be a line of code, which ends the reading.
bool CodeLine_Next(const std::string& text, size_t* at, char* line) {
    if (*at >= text.size()) return false;
    size_t end = text.find('\n', *at);
    if (end == std::string::npos) end = text.size();
    size_t length = end - *at;
    if (length > 0 && text[end - 1] == '\r') length--;
    if (length > kLineMost) return false;
    for (size_t i = 0; i < length; i++) line[i] = (unsigned char)text[*at + i] < 32 ? ' ' : text[*at + i];
    line[length] = 0;
    *at = end + 1;
    CodeLine_Clean(line);
    return true;
}

// Follows the functions of a source text; false at the first unbalanced
// one, which is left in *function.
bool CodeFile_Follow(const std::string& text, CodeFunction* function, int* opens, int* closes) {
    char line[kLineMost + 1], candidate[CODE_NAME_SIZE] = "";
    size_t at = 0;
    int depth = 0;
    while (CodeLine_Next(text, &at, line)) {
        CodeCandidate_Take(line, candidate);
        if (CodeFunction_Starts(line, depth)) {
            *function = CodeFunction{};
            snprintf(function->name, CODE_NAME_SIZE, "%s", candidate);
        }
        if (strchr(line, '{') != nullptr) depth++;
        if (strchr(line, '}') != nullptr) depth--;
        if (strstr(line, kOpenMark) != nullptr) function->opens++;
        function->closes += CodeCloses_Count(line);
        if (line[0] != '}' || depth != 0) continue;
        *opens += function->opens;
        *closes += function->closes;
        if (function->opens != function->closes) return false;
        *function = CodeFunction{};
    }
    return true;
}

// The whole of a source file.
bool CodeFile_Read(HANDLE file, std::string* text) {
    DWORD size = 0;
    if (!BaseGetFile_Size(file, &size)) return false;
    text->assign(size, 0);
    return size == 0 || BaseFileBYTE_Read(file, 0, text->data(), size);
}

void CodeText_Add(std::string* text, const char* format, int value) {
    char piece[64];
    snprintf(piece, sizeof piece, format, value);
    *text += piece;
}

// The minutes and seconds since the tick count start, as the reports show them.
void CodeTime_Add(std::string* text, DWORD start) {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    DWORD elapsed = now - start;
    char piece[48];
    snprintf(piece, sizeof piece, "用时：%ld'%02d\"", (long)(elapsed / 60000), (int)(elapsed / 1000 % 60));
    *text += piece;
}

int CodeReport_Save(const char* name, const std::string& text) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "Temp", name);
    return path[0] != 0 && FileText_Save(path, text.data(), (DWORD)text.size());
}

// Whether the name is one of the ";"-separated names of the skip list.
bool CodeSkip_Holds(const char* skip, const char* name) {
    size_t n = strlen(name);
    for (const char* at = skip; *at != 0;) {
        const char* end = strchr(at, ';');
        size_t length = end != nullptr ? (size_t)(end - at) : strlen(at);
        if (length == n && strncmp(at, name, n) == 0) return true;
        if (end == nullptr) break;
        at = end + 1;
    }
    return false;
}

}  // namespace

int CodeOpenCloseChip_Test(const char* path, int* opens, int* closes, char* name) {
    *opens = 0;
    *closes = 0;
    name[0] = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return FuncFail_Flag(0, "CodeOpenCloseChip_Test");
    std::string text;
    int ok = CodeFile_Read(file, &text);
    ok = BaseFile_Close(file) && ok;
    CodeFunction function{};
    if (ok && !CodeFile_Follow(text, &function, opens, closes)) {
        *opens = function.opens;
        *closes = function.closes;
        CodeUnbalanced_Name(function, name);
    }
    return FuncFail_Flag(ok, "CodeOpenCloseChip_Test");
}

int CodeOpenCloseLine_Text(std::string* text, const char* path, int* opens) {
    *opens = 0;
    TraceText_Show(200, 0, path);
    int closes = 0;
    char name[CODE_NAME_SIZE];
    *text += path;
    if (!CodeOpenCloseChip_Test(path, opens, &closes, name)) {
        *text += "  ——读不出？\r\n\r\n";
        return 0;
    }
    int balanced = name[0] == 0;
    if (!balanced) *text += std::string("\r\n") + name;
    CodeText_Add(text, (std::string("  (") + kOpenMark + ":%d").c_str(), *opens);
    *text += balanced ? "＝" : "≠";
    CodeText_Add(text, "BaseFileClose:%d)", closes);
    *text += balanced ? "√\r\n" : "  ——咋回事啊？\r\n\r\n";
    return balanced;
}

int CodeOpenCloseFile_Test() {
    char folder[DOGS_DEV_PATH_SIZE], pattern[DOGS_DEV_PATH_SIZE], skip[DOGS_DEV_PATH_SIZE];
    if (!DogsDevSetting_Take(CODE_CHECK_FOLDER, folder) || folder[0] == 0)
        return FuncFail_Flag(0, "CodeOpenCloseFile_Test");
    // A folder that is not there is a wrong setting, not a clean bill.
    if (!BaseDir_Exist(folder)) {
        TraceText_Show(200, 0, (std::string(folder) + " 没有找到？").c_str());
        return FuncFail_Flag(0, "CodeOpenCloseFile_Test");
    }
    if (!DogsDevSetting_Take(CODE_CHECK_PATTERN, pattern) || pattern[0] == 0) strcpy(pattern, "*.cpp");
    DogsDevSetting_Take(CODE_CHECK_SKIP, skip);
    std::string text = "[代码]打开关闭文件检测\r\n\r\n";
    std::string search = std::string(folder) + (folder[strlen(folder) - 1] == '\\' ? "" : "\\");
    HANDLE find = INVALID_HANDLE_VALUE;
    char name[MAX_PATH];
    int count = 0, errors = 0, sum = 0;
    for (int more = BaseFindFirst_File((search + pattern).c_str(), &find, name); more;
         more = BaseFindNext_File(find, name)) {
        if (name[0] == 0 || CodeSkip_Holds(skip, name)) continue;
        CodeText_Add(&text, "%2d. ", ++count);
        int opens = 0;
        errors += !CodeOpenCloseLine_Text(&text, (search + name).c_str(), &opens);
        sum += opens;
    }
    if (find != INVALID_HANDLE_VALUE) BaseFind_Close(find);
    text += "\r\n";
    CodeText_Add(&text, "nSumPair=%d\r\n", sum);
    CodeText_Add(&text, "nError=%d", errors);
    text += errors != 0 ? " ——有问题哦？\r\n\r\n" : "\r\n\r\n";
    return FuncFail_Flag(CodeReport_Save(CODE_OPEN_REPORT, text), "CodeOpenCloseFile_Test");
}

int CodeTire_Test() {
    std::string text = "程序代码疲劳测试\r\n\r\n";
    DWORD start = 0;
    BaseGetTick_Count(&start);
    TraceText_Show(200, 0, "程序代码疲劳测试");
    TraceText_Show(230, CODE_TIRE_PASSES, "GnawReadRecordNum() 读句子记录数");
    int errors = 0;
    for (int n = 0; n < CODE_TIRE_PASSES; n++) {
        TraceText_Show(260, n, "n");
        if (errors > 0) TraceText_Show(280, errors, "nError");
    }
    CodeText_Add(&text, "nError=%d\r\n\r\n", errors);
    CodeTime_Add(&text, start);
    text += "\r\n\r\n";
    return FuncFail_Flag(CodeReport_Save(CODE_TIRE_REPORT, text), "CodeTire_Test");
}
