// Damaged data files: a file the program only reads (a dictionary table,
// the syllabus word pack, a sentence library) whose header, size or record
// count does not hold is said to the learner once per run, at the first
// lookup or opening that finds it, naming the file; the lookups then find
// nothing in it, as for a missing file.
#pragma once

// Says that the file at path (a program path) is damaged, unless it was
// said before in this run, with the advice that mends it: reinstalling for
// the program's own files, removing or replacing it for a sentence library.
// 1 when the message was shown now.
int FileHarm_Say(const char* path);
