// A service of the book production tools that the dictionary lookups call
// but do not own: the meaning of a word from the tools' goal files. The tools
// install it at start-up; until then the default asks the lore dictionary.
#pragma once

// The meaning (at most 60 characters, trailing blanks removed; out: 61
// bytes) of a word from the list named (skipped when empty) and the main
// goal lists, else from the lore dictionary; empty when nothing knows it. 1.
typedef int (*HookBookRubyChinFunc)(const char* word, const char* listName, char* out);
void HookBookRubyChin_Set(HookBookRubyChinFunc func);  // null restores the default
int HookBookRubyChin_Take(const char* word, const char* listName, char* out);

// The book tools' word lists for the lore build: the name of list number n
// (0 and empty when it has none; name: 32 bytes) and the goal file of a list
// name (path: 260 bytes). Until the tools install them no list has a name.
typedef int (*HookLoreListNameFunc)(int number, char* name);
typedef int (*HookLoreGoalPathFunc)(const char* listName, char* path);
void HookLoreList_Set(HookLoreListNameFunc name, HookLoreGoalPathFunc path);  // nulls restore the default
int HookLoreListName_Take(int number, char* name);
int HookLoreGoalPath_Take(const char* listName, char* path);
