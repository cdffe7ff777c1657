// The daily study log: table Diet of the personal file, one record per day
// on which reverse dictation was started, appended day by day. It holds the
// day's study seconds, its library and sentence range, and its counts of
// sentences and words written, new sentences, new words and syllabus words
// mastered; the report card and the results pages sum it by day or month.
//
// Operations on today's record fail when today has none. Every operation
// works on the logged-in user's file unless said otherwise, returns 1 or 0,
// clears its outputs on entry and reports its name, unless said otherwise.
// Counters stop at the largest value of their field (9,999 or 99,999).
#pragma once

#include <cstdint>

#include "platform/win_types.h"

#define LOON_DIET_RECORD_LEN 100
#define LOON_DIET_MOST 5000

// The six numbers of a day or the six sums of a period, in this order.
enum {
    LOON_DIET_TIME = 0,       // YS: study seconds
    LOON_DIET_SENT = 1,       // NXJL: sentences written
    LOON_DIET_NEW_SENT = 2,   // NXXJ: new sentences
    LOON_DIET_WORD = 3,       // NXCL: words written
    LOON_DIET_NEW_WORD = 4,   // NXXC: new words
    LOON_DIET_DAWN = 5,       // RD in a day's numbers: syllabus words mastered
    LOON_DIET_BEFORE = 5,     // in a period's sums: new words before the period
    LOON_DIET_SUMS = 6
};

// Makes sure today has its record: appended = 1 when it was created now.
// Fails with 5000 records and no record of today.
int LoonDietTodayLine_Sure(int* appended);
// Today's YS, NXJL, NXXJ, NXCL, NXXC and RD (values: LOON_DIET_SUMS).
int LoonDietToday_Read(uint32_t* values);
int LoonDietTodayTime_Read(uint32_t* seconds);
// A day's totals are stored only when not below the stored ones; a smaller
// one keeps the stored value and succeeds (it fails instead, with nothing
// written, under developer flag 1 or 3).
int LoonDietTodayTime_Save(uint32_t seconds);
// The same for the record of the day date ("YYYY.MM.DD"): the study clock
// books the time up to midnight into the day it was spent on.
int LoonDietDayTime_Save(const char* date, uint32_t seconds);
int LoonDietTodaySent_Save(uint32_t newSentences);
int LoonDietTodayWord_Save(uint32_t newWords);
// One more word or sentence written (never fewer than the day's new ones),
// or one more syllabus word mastered.
int LoonDietTodayPenWord_Plus();
int LoonDietTodayPenSent_Plus();
int LoonDietTodayInDawn_Plus();
// Widens today's sentence range (numbers counted from 1) in today's library,
// or marks the day "e" for a sentence of another library once the range has
// begun.
int LoonDietTodayRange_Save(int sentence);
// Makes the chosen library today's library while the day has no range.
// Succeeds also when today has no record.
int LoonDietJKname_Sure();
// The six sums of a period: month 0 the whole log; day 0 the month; else
// the day. The sixth is the new words of every record before the period
// (0 for the whole log). Month 0 to 12, day 0 to 31.
int LoonDietBang_Read(int year, int month, int day, uint32_t* sums);
// The monthly score of a month or a day (FeatMonthMark_Count); years 1980
// to 2036. Do not report.
int LoonDietMonthMark_Take(int year, int month, uint32_t* score);
int LoonDietDayMark_Take(int year, int month, int day, uint32_t* score);
// The date of the last record, in table order, of a month (monthText: the
// first 7 characters of a date) in a personal file the caller has open
// (date: 11 bytes); fails with an empty date when the month has none.
int LoonDietMonthDate_Take(HANDLE file, const char* monthText, char* date);
// The days of a month with both study seconds and words written. Does not
// report.
int LoonDietMonthDays_Take(int year, int month, int* days);
// Today's study seconds in the personal file at path, 0 when today has no
// record. Does not report.
int LoonDietFileTime_Read(const char* path, uint32_t* seconds);
