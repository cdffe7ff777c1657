// The executable's bitmap 158: the captures of the program's screens in
// their screenshot cells, everything else as the tools' bitmap draws it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "help/help_book.h"
#include "help/help_text.h"

#include "platform/gdi_core.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "platform/win_res.h"
#include "resources/resources.h"
#include "tests/help/help_fixture.h"

extern const PlatResource gHelpPictTable[];
extern const int gHelpPictCount;

namespace {

constexpr int kWidth = 1259, kHeight = 2037, kCellWidth = 312, kCellHeight = 225;

// The screenshot cells by the screenshot tool's names; the two sound
// editor's dialogs are drawings of another program, never captured.
struct ShotCell {
    const char* name;
    int left, top;
};
const ShotCell kShotCells[] = {
    {"home_login", 2, 228},   {"course", 316, 228},      {"veer_write", 2, 454},   {"veer_switch", 316, 454},
    {"veer_done", 2, 680},    {"veer_foot", 316, 680},   {"veer_yoke", 2, 906},    {"feel_play", 316, 906},
    {"feel_mean", 2, 1132},   {"feel_dais", 316, 1132},  {"feel_note", 2, 1358},   {"mass_list", 316, 1358},
    {"mass_dict", 2, 1584},   {"keep_wave", 316, 1810},  {"feel_fill", 630, 906},  {"keep_copy", 944, 906},
    {"feat_log", 630, 1132},  {"feat_month", 944, 1132}, {"feat_lesson", 630, 1358}, {"feat_words", 944, 1358},
    {"feat_honour", 630, 1584}, {"home", 944, 1584},
};

struct Callout {
    int x, y, note;
};

// What the screenshot tool made: the names of shots.txt and each one's
// callouts.
struct Capture {
    ShotCell cell;
    std::vector<Callout> calls;
};

std::vector<Capture> Captures_Read() {
    std::vector<Capture> captures;
    std::ifstream list(std::string(QIV_HELP_SHOTS) + "/shots.txt");
    std::string name;
    while (std::getline(list, name)) {
        const ShotCell* cell = nullptr;
        for (const ShotCell& c : kShotCells)
            if (name == c.name) cell = &c;
        EXPECT_NE(cell, nullptr) << "a capture of no cell: " << name;
        if (cell == nullptr) continue;
        Capture capture{*cell, {}};
        std::ifstream calls(std::string(QIV_HELP_SHOTS) + "/" + name + ".call");
        Callout call{};
        while (calls >> call.x >> call.y >> call.note) capture.calls.push_back(call);
        captures.push_back(capture);
    }
    return captures;
}

bool InCapture(const std::vector<Capture>& captures, int x, int y) {
    for (const Capture& capture : captures) {
        const ShotCell& cell = capture.cell;
        if (x >= cell.left && x < cell.left + kCellWidth && y >= cell.top && y < cell.top + kCellHeight) return true;
    }
    return false;
}

class HelpPictTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        Resources_Install();
        DWORD size = 0;
        const BYTE* sketched = PlatResource_Find(RT_BITMAP, MAKEINTRESOURCEA(158), &size);
        ASSERT_NE(sketched, nullptr);
        sketched_ = HelpPicture_Read(sketched, size);
        ASSERT_EQ(gHelpPictCount, 1);
        ASSERT_EQ(gHelpPictTable[0].id, 158);
        shown_ = HelpPicture_Read(gHelpPictTable[0].data, gHelpPictTable[0].size);
        captures_ = Captures_Read();
        ASSERT_FALSE(captures_.empty());
    }
    HelpPicture sketched_, shown_;
    std::vector<Capture> captures_;
};

// Every cell that shows the program is a capture of it: the tool made them
// all, so none is left a sketch.
TEST_F(HelpPictTest, EveryCellOfTheProgramIsACapture) {
    for (const ShotCell& cell : kShotCells) {
        bool made = false;
        for (const Capture& capture : captures_) made = made || std::strcmp(capture.cell.name, cell.name) == 0;
        EXPECT_TRUE(made) << cell.name;
    }
}

TEST_F(HelpPictTest, OnlyTheCaptureCellsDifferFromTheSketchedBitmap) {
    ASSERT_EQ(shown_.width, kWidth);
    ASSERT_EQ(shown_.height, kHeight);
    ASSERT_EQ(sketched_.width, kWidth);
    ASSERT_EQ(sketched_.height, kHeight);
    int outside = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            if (!InCapture(captures_, x, y) && shown_.At(x, y) != sketched_.At(x, y)) outside++;
    EXPECT_EQ(outside, 0);
    for (const Capture& capture : captures_) {
        const ShotCell& cell = capture.cell;
        int differ = 0;
        for (int y = cell.top; y < cell.top + kCellHeight; y++)
            for (int x = cell.left; x < cell.left + kCellWidth; x++) differ += shown_.At(x, y) != sketched_.At(x, y);
        // A capture, not the sketch nor an empty cell.
        EXPECT_GT(differ, kCellWidth * kCellHeight / 3) << cell.name;
    }
}

TEST_F(HelpPictTest, EachCellShowsItsOwnPicture) {
    auto same = [&](const ShotCell& a, const ShotCell& b) {
        for (int y = 0; y < kCellHeight; y++)
            for (int x = 0; x < kCellWidth; x++)
                if (shown_.At(a.left + x, a.top + y) != shown_.At(b.left + x, b.top + y)) return false;
        return true;
    };
    for (size_t i = 0; i < captures_.size(); i++)
        for (size_t j = i + 1; j < captures_.size(); j++)
            EXPECT_FALSE(same(captures_[i].cell, captures_[j].cell))
                << captures_[i].cell.name << " / " << captures_[j].cell.name;
}

// The side notes beside a cell on one page: slot k of its figure holds text.
bool NoteWritten(const HelpPageForm& form, int start, int k) {
    const char* text = form.texts[start + k];
    return text[0] != 0 && std::strcmp(text, " ") != 0;
}

struct NoteGroup {
    int first, end;  // slots first .. end - 1 after the figure's start
};

// The groups of side notes beside a figure: a side heading, or a note after
// an empty slot, begins one.
std::vector<NoteGroup> NoteGroups(const HelpPageForm& form, int start) {
    std::vector<NoteGroup> groups;
    for (int k = 0; k < 12;) {
        if (!NoteWritten(form, start, k)) {
            k++;
            continue;
        }
        int end = k + 1;
        while (end < 12 && NoteWritten(form, start, end) && form.roles[start + end] != 's') end++;
        groups.push_back({k, end});
        k = end;
    }
    return groups;
}

// Every page that shows a captured cell has a callout dot level with each
// group of side notes (a side heading, or notes after a gap, begins one),
// and every dot stands beside a written note.
TEST_F(HelpPictTest, CalloutDotsStandBesideTheSideNotes) {
    for (const Capture& capture : captures_) {
        const ShotCell& cell = capture.cell;
        for (const Callout& call : capture.calls) {
            int dot = 18 * call.note + 14;
            EXPECT_EQ(shown_.At(cell.left + 306, cell.top + dot), RGB(34, 43, 54)) << cell.name << " note " << call.note;
            // The line leaves from its point.
            EXPECT_EQ(shown_.At(cell.left + call.x, cell.top + call.y), RGB(34, 43, 54)) << cell.name;
        }
        int pages = 0;
        for (int n = 0; n < HELP_PAGE_COUNT; n++) {
            const HelpPageForm& form = *HelpPageForm_Take(n);
            for (const HelpFigure& figure : form.figures) {
                if (figure.start < 0 || figure.src.left != cell.left || figure.src.top != cell.top) continue;
                pages++;
                auto called = [&](int k) {
                    for (const Callout& call : capture.calls)
                        if (call.note == k) return true;
                    return false;
                };
                for (const Callout& call : capture.calls)
                    EXPECT_TRUE(NoteWritten(form, figure.start, call.note)) << cell.name << " page " << n << " note " << call.note;
                for (const NoteGroup& group : NoteGroups(form, figure.start)) {
                    bool any = false;
                    for (int k = group.first; k < group.end; k++) any = any || called(k);
                    EXPECT_TRUE(any) << cell.name << " page " << n << ": no callout for the notes from " << group.first;
                }
            }
        }
        EXPECT_GT(pages, 0) << cell.name;
    }
}

}  // namespace

// The sound editor's pictures are drawings of ours, the same in both
// bitmaps: their callouts must still reach the notes of the page beside them.
namespace {

// A callout's dot, not a line passing by: ink across and down its middle.
bool DotAt(const HelpPicture& picture, int x, int y) {
    const COLORREF ink = RGB(34, 43, 54);
    return picture.At(x - 1, y) == ink && picture.At(x, y) == ink && picture.At(x + 1, y) == ink &&
           picture.At(x, y - 1) == ink && picture.At(x, y + 1) == ink;
}

TEST_F(HelpPictTest, TheSoundEditorDrawingsCallOutEachGroupOfNotes) {
    const ShotCell drawn[] = {{"sound_open", 316, 1584}, {"sound_save", 2, 1810}};
    for (const ShotCell& cell : drawn) {
        auto dot = [&](int k) { return DotAt(shown_, cell.left + 306, cell.top + 18 * k + 14); };
        int figures = 0;
        for (int n = 0; n < HELP_PAGE_COUNT; n++) {
            const HelpPageForm& form = *HelpPageForm_Take(n);
            for (const HelpFigure& figure : form.figures) {
                if (figure.start < 0 || figure.src.left != cell.left || figure.src.top != cell.top) continue;
                figures++;
                for (const NoteGroup& group : NoteGroups(form, figure.start)) {
                    bool any = false;
                    for (int k = group.first; k < group.end; k++) any = any || dot(k);
                    EXPECT_TRUE(any) << cell.name << " page " << n << ": no dot beside the notes from " << group.first;
                }
                for (int k = 0; k < 12; k++)
                    if (dot(k)) {
                        EXPECT_TRUE(NoteWritten(form, figure.start, k)) << cell.name << " page " << n << " dot " << k;
                    }
            }
        }
        EXPECT_GT(figures, 0) << cell.name;
    }
}

}  // namespace
