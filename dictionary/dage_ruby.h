// The word-list converters of the syllabus developer tools: raw lists
// brought into the column layout the builders read (a mark in columns 1
// to 5, the word in 7 to 36, the meaning from 37), and lists turned into
// the Xat word-list text (a word line followed by a meaning line). Each
// reads one developer text and writes its result anew beside it (for the
// Xat lists, in the same folder), opened in Notepad in developer mode.
// Every tool returns 1 or 0 and reports with its own name. Texts are GBK.
#pragma once

// The syllabus folder: the 课标 list whose missing meanings are filled.
#define DAGE_KEBIAO_TEXT "高考课标.txt"
#define DAGE_KEBIAO_FILLED "高考课AA.txt"
// The developer folder: the raw 高考 frequency count (the word in the first
// 20 characters, the frequency from column 22), numbered into the
// frequency text the 高考 table's fill reads ("高考词频.txt").
#define DAGE_FREQ_RAW_TEXT "高考词频统计.txt"
// The 中考 source-list sub-folder: a raw 中考 list of one entry a line.
#define DAGE_ZOKA_RAW_TEXT "ZK原表.txt"
#define DAGE_ZOKA_RAW_DONE "ZK原表AA.txt"
// The developer folder: the raw SAT word list.
#define DAGE_SAT_TEXT "SAT8000t.txt"
#define DAGE_SAT_DONE "SAT8000AA.txt"
// The developer folder: the 考研 list and its Xat text.
#define DAGE_KAOYAN_TEXT "考研大纲.txt"
#define DAGE_KAOYAN_XAT "考研Xat.txt"
// The developer task folder: the 高考 and the 课标 list and their Xat text.
#define DAGE_TURN_GAKA_TEXT "高考词汇.txt"
#define DAGE_TURN_KEBIAO_TEXT "课标词汇.txt"
#define DAGE_TURN_XAT "高考课标Xat.txt"

// The 课标 list with the meaning table's meanings where a line has none;
// "////" after a meaning still missing. Fails without the meaning table.
int DageTextFillChin_Natu();
// The raw frequency count numbered: "%5d", a blank, the word (30), "%5d".
int DageTempWordTextSave_ZZZ1();
// The raw 中考 list: numbering and marks removed, the word parted from its
// meaning at a bracket, a part-of-speech mark or the first Chinese
// character.
int DageTempWordText_Save();
// The raw SAT list: the word parted from its meaning at two blanks, a
// quote or a part-of-speech mark; a meaning over 60 characters marked.
int DageSomeTextRuby_Save();
// The 考研 list as a Xat text, counting the words whose meaning is the
// mark table's own (正宗) against the rest; needs the mark table.
int ZzzzDawnRubyChinMine_Save();
// The 高考 and the 课标 list as one Xat text; 1 only when no line was wrong.
int DageRubyTurnMine_Save();
