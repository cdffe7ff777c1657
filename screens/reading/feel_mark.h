// The reading screen's reveal marks: which parts of which sentences the
// learner revealed while the screen is shown ("FeelMark.tmp", one record
// per sentence), their copies in the page's line and word tables, the
// toggles of a click, and the underline of the current part.
#pragma once

#include <vector>

#include "platform/win_gdi.h"

#define FEEL_MARK_NAME "FeelMark.tmp"

int FeelMarkCreate_File();
// Writes the mark byte of sentence number (from 1) into its English (part
// 1) or translation (any other part); number 0 writes nothing.
int FeelMark_Save(int number, int part, char mark);
int FeelMark_Take(int number, int part, int* revealed);
// Every record's two marks (YW, ZW), sentence by sentence.
int FeelMarkAll_Take(std::vector<char>* marks);
int FeelRankMark_Fill();
int FeelSpotMark_Fill();
int FeelSentRankWest_Mark(HDC dc, int sentence);
int FeelSentRankEast_Mark(HDC dc, int sentence);
int FeelPageWest_Show(HDC dc);
int FeelPageUnder_Paint(HDC dc);
// Developer dump of the marks into "zzzTemp.txt" (nothing in the program
// calls it).
int ZzzzFeelMarkTo_Text();
