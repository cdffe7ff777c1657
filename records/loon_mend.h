// Damaged records of a personal file: at every login, after the checks of
// the container and the table headers (loon_whole.h), every record of each
// table is checked as its readers read it (dates, library keys, sentence
// and word numbers, counters). A damaged record would be passed over in
// silence and stay for good, and the day's figures would no longer agree.
// Damaged records are said once, naming each table and how many; a copy of
// the file is kept first in "\User\Bak\" under a name of its own
// ("U03_260305_bad.dat", never the month's copy's), and then, in one
// transaction, each table is mended by its own rules: a record that stands
// alone is dropped; a Dawn record (record n belongs to syllabus word n) is
// reset in place with its counter 0 and the mastered-word count stored
// again; a damaged last Yard record (the chosen library's) is made again as
// a new record of the library stored under "[当前选中句库]".
#pragma once

// The check and the mending of one login (fileName a bare personal file
// name whose container and headers passed). Nothing is written when no
// record is damaged. Otherwise one message box says which records were
// damaged, where the copy is and what was done; when the copy cannot be
// made nothing is changed. 1 when the file has no damaged record left.
// Reports "LoonUserRecords_Mend".
int LoonUserRecords_Mend(const char* fileName);
