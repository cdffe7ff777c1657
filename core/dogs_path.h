// Developer folders: where the developer data jobs find their input texts
// and tables. The program names them in their Windows form ("F:\大纲\")
// as its developers keep them; the developer settings file "QivDev.ini" in
// the program folder, which is never shipped, maps developer drive letters
// to host folders and names the folders. Without the file every developer
// path is empty, so a developer job finds no file and does what it does
// without one.
//
// Settings lines, GBK text: "name = value"; blank lines and lines that
// begin with ";" or "#" are passed over; names ignore letter case.
//   F: = \home\dev\drive-f      a drive letter and the host folder it stands for
//   syllabus = F:\大纲\          a named developer folder
#pragma once

#define DOGS_DEV_SETTINGS "QivDev.ini"
// Named developer folders.
#define DOGS_DEV_SYLLABUS "syllabus"  // the syllabus word lists and the variant text
#define DOGS_DEV_SOURCE "source"      // the dictionary source, with "DBF" and "Goal"
#define DOGS_DEV_LIST_DUMP "listdump" // a List dump checked against the pack (a file)
#define DOGS_DEV_SENTENCE "sentence"  // the sentence texts of the book tools
#define DOGS_DEV_PATH_SIZE 260

// The value of a setting, blanks around it removed (value: 260 bytes);
// 0 with an empty value when the file or the name is missing. Not reported.
int DogsDevSetting_Take(const char* name, char* value);
// The program path of a developer path in Windows form: its drive letter
// replaced by the host folder the settings give it (path: 260 bytes). A
// path without a mapped drive letter, or too long, gives 0 and an empty
// path. Not reported.
int DogsDevPath_Take(const char* windowsPath, char* path);
// A file of a named developer folder: the folder's setting, then
// subFolder (may be empty) and the file name, mapped as above. 0 and an
// empty path when anything is missing. Not reported.
int DogsDevFile_Take(const char* folderName, const char* subFolder, const char* fileName, char* path);
