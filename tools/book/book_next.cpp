// The next-syllabus rule and the next level's paths.
#include "tools/book/book_next.h"

#include <cstdio>
#include <cstring>

#include "core/trace.h"
#include "tools/book/book_table.h"

// The rule of one list on the marks m (five characters); 0 when the list
// has none.
static int BookNext_Rule(const char* list, const char* m, int* selected) {
    if (strcmp(list, "大学较高") == 0) return *selected = m[4] == ' ' && m[2] != 'x', 1;
    if (strcmp(list, "大学一般") == 0) return *selected = m[4] == '#' && m[2] != 'x', 1;
    if (strcmp(list, "大学六级") == 0) return *selected = m[4] == '*', 1;
    if (strcmp(list, "考研大纲") == 0) return *selected = (m[0] == '-' || m[1] == '=') && m[2] != 'z', 1;
    if (strcmp(list, "公共二级") == 0) return *selected = m[4] == '1', 1;
    if (strcmp(list, "公共三级") == 0) return *selected = m[4] == '2', 1;
    if (strcmp(list, "公共四级") == 0) return *selected = m[4] == '3', 1;
    return 0;
}

int BookRubyWordNext_Test(const char* listName, const char* marks, int* selected) {
    *selected = 0;
    char m[6];
    // Marks shorter than five characters count as blanks after their end.
    snprintf(m, sizeof m, "%-5.5s", marks);
    if (BookNext_Rule(listName, m, selected)) return 1;
    *selected = 0;
    TraceText_Show(400, 0, "retNext有问题！");
    return 0;
}

int BookNextGoalPath_Take(const char* listName, std::string* path) {
    *path = BookFolder_Path(BOOK_NEXT_FOLDER, (std::string(listName) + ".ngo").c_str());
    return 1;
}

int BookNextMakePath_Take(const char* listName, std::string* path) {
    *path = BookFolder_Path(BOOK_NEXT_FOLDER, (std::string(listName) + ".njk").c_str());
    return 1;
}
