// Developer folders: where the developer data jobs find their input texts
// and tables. The program names them in their Windows form ("F:\大纲\")
// as its developers keep them, in every path, report and message; the file
// layer maps a drive letter to the host folder the developer settings file
// "QivDev.ini" in the program folder (never shipped) gives it, once
// DogsDevDrives_Load has read them. Without the file every developer path
// is empty and no drive is mapped, so a developer job finds no file and
// does what it does without one.
//
// Settings lines, GBK text: "name = value"; blank lines and lines that
// begin with ";" or "#" are passed over; names ignore letter case.
//   F: = \home\dev\drive-f      a drive letter and the host folder it stands for
//   syllabus = F:\大纲\          a named developer folder
#pragma once

#include <string>

#define DOGS_DEV_SETTINGS "QivDev.ini"
// Named developer folders.
#define DOGS_DEV_SYLLABUS "syllabus"  // the syllabus word lists and the variant text
#define DOGS_DEV_SOURCE "source"      // the dictionary source, with "DBF" and "Goal"
#define DOGS_DEV_LIST_DUMP "listdump" // a List dump checked against the pack (a file)
#define DOGS_DEV_SENTENCE "sentence"  // the sentence texts of the book tools
#define DOGS_DEV_BOOK "book"          // the book folder of the sentence-book pipeline
// The syllabus developer tools: the sub-folders of the syllabus folder that
// hold the 高考 and the 中考 source lists, the file names of the lists known
// by their content (the 高考 3500-word book X and vocabulary guide T, the
// 中考 vocabulary guide T), the developer folder of the list converters and
// the task folder of the Xat word lists.
#define DOGS_DEV_GAKA_LISTS "gakalists"  // a sub-folder name: 高考 source lists
#define DOGS_DEV_ZOKA_LISTS "zokalists"  // a sub-folder name: 中考 source lists
#define DOGS_DEV_GAKA_X "gakaxlist"      // a file name in the 高考 sub-folder
#define DOGS_DEV_GAKA_T "gakatlist"      // a file name in the 高考 sub-folder
#define DOGS_DEV_ZOKA_T "zokatlist"      // a file name in the 中考 sub-folder
#define DOGS_DEV_DEVELOPER "developer"   // the list converters' developer folder
#define DOGS_DEV_TASK "task"             // the developer task folder of the Xat lists
#define DOGS_DEV_PATH_SIZE 260

// Each line of the settings file, as it stands, with its number from 1
// (LF or CR LF ends a line), until take gives 0; 0 when there is no file.
// Lines longer than FILE_LINE_MOST, lines without "=" and values too long
// for a path are no settings: the value of a name is found on past them.
typedef int (*DogsDevLine)(void* context, int number, const std::string& line);
int DogsDevLine_Each(DogsDevLine take, void* context);
// The value of a setting, blanks around it removed (value: 260 bytes);
// 0 with an empty value when the file or the name is missing. Not reported.
int DogsDevSetting_Take(const char* name, char* value);
// Maps the drive letters the settings name (and only those) in the file
// layer, and gives them as the machine's logical drives, so that
// "F:\" is a folder exactly when F: is mapped; a mapped path too long for
// DOGS_DEV_PATH_SIZE is then missing, with a trace line. Without the file
// no letter is mapped. 1 when the file was there. Not reported.
int DogsDevDrives_Load();
// A file of a named developer folder in its Windows form: the folder's
// setting, then subFolder (may be empty) and the file name (path: 260
// bytes). 0 and an empty path when the setting is missing or the path too
// long. Not reported.
int DogsDevFile_Take(const char* folderName, const char* subFolder, const char* fileName, char* path);
