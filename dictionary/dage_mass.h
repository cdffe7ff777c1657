// The 高考 and 中考 developer tables of the syllabus developer tools: their
// builds from the source lists of the two sub-folders of the syllabus
// folder (core/dogs_path.h), the fills of their marks (frequency, the
// 高考 selection, the other syllabuses), and the exports of the 高考 and
// 中考 syllabus lists that the word pack's List build reads. Every tool
// returns 1 or 0 and reports with its own name. Texts are GBK.
//
// Marks BJ (20): the source-list letters in columns 1 to 6 (高考: G B K X
// T D) or 1 to 9 (中考: B S G K W T X C H); column 11 (中考) "g" for a
// selected word of the 高考 syllabus list, else "-"; columns 12 to 15 the
// c g y z of the mark table; columns 16 to 20 the 高考 frequency "%5d".
#pragma once

#define DAGE_GAKA_TABLE "高考大纲.dbf"  // BJ C20, DC C30, CY C40
#define DAGE_ZOKA_TABLE "中考大纲.dbf"  // BJ C20, DC C30, CY C40
#define DAGE_GAKA_TEXT "高考大纲.txt"   // the exported 高考 syllabus list
#define DAGE_ZOKA_TEXT "中考大纲.txt"   // the exported 中考 syllabus list
#define DAGE_FREQ_TEXT "高考词频.txt"   // word in columns 7 to 36, frequency 37 to 41

// Build the table anew ("DBF" of the dictionary source) from the source
// lists, then fill its marks; 0 also when a source list was missing.
int DageGakaDataMass_Make();
int DageZokaDataMass_Make();
// Fill marks of the 高考 or 中考 table at tablePath (Windows form): the
// frequency (making "高考词频.dbf" from "高考词频.txt" when it is not
// there), column 11 from the 高考 syllabus list, columns 12 to 15 from the
// mark table.
int DageGakaDataFill_Freq(const char* tablePath);
int DageZokaMarkGaka_Word(const char* tablePath);
int DageZokaMarkElse_Word(const char* tablePath);
// Export the syllabus lists into the syllabus folder: the selected words
// (scored from marks and frequency, with a long recording), a "//////////"
// line, the others; then the ruler, the legend and the counts.
int DageGakaDataSave_Text();
int DageZokaDataSave_Text();
