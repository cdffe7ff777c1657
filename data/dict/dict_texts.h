// The developer texts the data build writes from the open word data, in the
// layouts the book tools and the syllabus pack builder read: the phonetic
// text, the treasury texts, the syllabus lists and the variant text.
#pragma once

#include <string>
#include <vector>

#include "data/dict/dict_source.h"

// The words of the data in the tables' order (letters compared ignoring
// case, bytes unsigned; case variants in the data's order).
std::vector<const DictGenWord*> DictGenWords_Sorted(const DictGenData& data);
// "音标宝典.txt": a blank, the word in columns 2 to 30, the phonetic from 32;
// words with their phonetic, phrases with their words' phonetics.
std::string DictGenMeetText_Make(const DictGenData& data, const std::vector<const DictGenWord*>& words);
// A treasury text of the words tagged with any of tags and the phrases of
// the level lists (those with a meaning); *phrases counts the phrases kept.
std::string DictGenRubyText_Make(const DictGenData& data, const std::vector<const DictGenWord*>& words,
                                 const std::vector<std::string>& tags, const std::vector<std::string>& lists,
                                 int* phrases);
// A syllabus list: the words tagged tag, the word at column (from 1) and
// its meaning after it.
std::string DictGenListText_Make(const std::vector<const DictGenWord*>& words, const char* tag, int column);
// "大纲变形.txt": the British and American spellings (Unit, "B" in column 4)
// and the irregular forms of the syllabus words that the regular form rules
// miss (Well).
std::string DictGenVariantText_Make(const DictGenData& data, const std::vector<const DictGenWord*>& words);
