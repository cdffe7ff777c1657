// The screenshot tool's shots of the reading screen and its windows.
#include "app/helpshots/helpshots.h"

#include <cstdio>
#include <cstring>

#include "app/qiv_main.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "library/gnaw_word.h"
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_spot.h"
#include "screens/reading/mean_window.h"
#include "screens/reading/note_window.h"

// A sentence's first English or translation line on the page; false when
// the page does not show it.
static bool FeelLine_Take(int sentence, bool west, FeelRankLine* line) {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    if (!FeelRank_Load(lines, &count)) return false;
    for (int i = 0; i < count; i++)
        if (lines[i].sent == sentence && (lines[i].west != 0) == west) {
            *line = lines[i];
            return true;
        }
    std::fprintf(stderr, "qiv_helpshots: the reading page does not show sentence %d\n", sentence + 1);
    return false;
}

// The right end of such a line, where a callout meets it without crossing
// its text.
static bool FeelLineEnd_Find(int sentence, bool west, int* x, int* y) {
    FeelRankLine line{};
    if (!FeelLine_Take(sentence, west, &line)) return false;
    *x = FEEL_PAGE_X + 38 + line.width, *y = line.y + 8;
    return true;
}

// Where a word as written in a sentence's English stands on the page, from
// the page's word table; false when the sentence does not show it.
static bool FeelWord_Find(int sentence, const char* orig, RECT* word) {
    FeelRankLine line{};
    if (!FeelLine_Take(sentence, true, &line)) return false;
    for (int at = FEEL_PAGE_X; at < 780; at += 2) {
        int row = -1;
        char kc = 0;
        if (!FeelSpotPoint_Find(at, line.y + 7, &row, &kc) || !FeelSpotGetOne_Word(row)) continue;
        if (gGnawWordSentNumber != sentence || std::strcmp(gGnawWordOrig, orig) != 0) continue;
        *word = RECT{gGnawWordXFrom, gGnawWordLine, gGnawWordXTo, gGnawWordLine + 14};
        return true;
    }
    std::fprintf(stderr, "qiv_helpshots: no \"%s\" in sentence %d\n", orig, sentence + 1);
    return false;
}

// A click on the main window as a learner's, with time for its sounds to
// start and its painting to end.
static void Click(int x, int y) {
    PlatHeadless_Click(gQivMainWnd, x, y);
    Shot_Settle(200);
}

// Scrolls the page with its scroll bar's lower arrow until sentence first
// heads it.
static bool FeelPage_ScrollTo(int first) {
    RECT bar{};
    GetClientRect(gListOneBar, &bar);
    for (int i = 0; i < 40 && gListOneTop < first; i++) {
        PlatHeadless_Click(gListOneBar, bar.right / 2, bar.bottom - 4);
        Shot_Settle(100);
    }
    if (gListOneTop == first) return true;
    std::fprintf(stderr, "qiv_helpshots: the reading page starts at sentence %d, not %d\n", gListOneTop + 1, first + 1);
    return false;
}

// The reading screen with the page headed by sentence first and a word of
// sentence current clicked: the sentence becomes current by a click on its
// English, then a click on the word shows its meaning pop-up.
static bool FeelWordPop_Open(int first, int current, const char* word, RECT* place) {
    FeelRankLine line{};
    if (!Shot_ScreenOpen(2, 3) || !FeelPage_ScrollTo(first) || !FeelLine_Take(current, true, &line)) return false;
    Click(FEEL_PAGE_X + 60, line.y + 7);
    if (gScreenSentCurr != current) {
        std::fprintf(stderr, "qiv_helpshots: a click did not make sentence %d current\n", current + 1);
        return false;
    }
    if (!FeelWord_Find(current, word, place)) return false;
    Click((place->left + place->right) / 2, place->top + 7);
    if (gFeelPopShown) return true;
    std::fprintf(stderr, "qiv_helpshots: no pop-up for \"%s\"\n", word);
    return false;
}

static bool ShotFeelPlay_Stage(ShotPlan* plan) {
    RECT word{};
    int ex = 0, ey = 0, tx = 0, ty = 0;
    if (!FeelWordPop_Open(14, 16, "bus", &word)) return false;
    // The sentence's and the word's voices end: the play button stands idle.
    Shot_Settle(8000);
    if (!FeelLineEnd_Find(14, true, &ex, &ey) || !FeelLineEnd_Find(14, false, &tx, &ty)) return false;
    ShotPlan_View(plan, 180, 104, 232, 336);
    ShotPlan_View(plan, 540, 0, 155, 225);
    ShotPlan_Call(plan, ex, ey, 0);
    ShotPlan_Call(plan, tx, ty, 1);
    ShotPlan_Call(plan, gFeelPopX + gFeelPopWidth - 2, gFeelPopY + 13, 4);
    ShotPlan_Call(plan, (word.left + word.right) / 2, word.top + 17, 6);
    ShotPlan_Call(plan, 616, 68, 8);
    return true;
}

// A point of a window open over the main window, in the main window's
// client pixels.
static POINT FeelOver_Point(HWND wnd, int x, int y) {
    POINT at{x, y};
    ClientToScreen(wnd, &at);
    ScreenToClient(gQivMainWnd, &at);
    return at;
}

// The middle of the page's icon of a sentence's explanation or note.
static bool FeelIcon_Find(int sentence, int kind, int* x, int* y) {
    for (int i = 0; i < gDaisIconCount; i++) {
        int s = -1, k = 0;
        if (!DaisIconGet_Para(i, &s, &k) || s != sentence || k != kind) continue;
        *x = (gScreenHitRect[i].left + gScreenHitRect[i].right) / 2;
        *y = (gScreenHitRect[i].top + gScreenHitRect[i].bottom) / 2;
        return true;
    }
    std::fprintf(stderr, "qiv_helpshots: no icon of kind %d after sentence %d\n", kind, sentence + 1);
    return false;
}

// The explanation editor opens with Ctrl held on the explanation button,
// the note editor with a plain click on the note button.
static bool FeelEditor_Open(int kind) {
    if (kind == NOTE_KIND_EXPLAIN) PlatHeadless_Key(VK_CONTROL, true);
    Shot_Settle(100);
    Click(kind == NOTE_KIND_EXPLAIN ? 736 : 671, 53);
    if (kind == NOTE_KIND_EXPLAIN) PlatHeadless_Key(VK_CONTROL, false);
    Shot_Settle(300);
    if (gNoteOpen && gNoteKind == kind) return true;
    std::fprintf(stderr, "qiv_helpshots: the editor of kind %d did not open\n", kind);
    return false;
}

// Sentence current gets a text of a kind written in its editor and saved,
// as a learner does; the editor is then opened again to show it.
static bool FeelText_Write(int current, int kind, const char* gbk) {
    FeelRankLine line{};
    if (!FeelLine_Take(current, true, &line)) return false;
    if (gScreenSentCurr != current) Click(FEEL_PAGE_X + 60, line.y + 7);
    if (gScreenSentCurr != current || !FeelEditor_Open(kind)) return false;
    PlatHeadless_Click(gNoteWnd, 100, 190);
    PlatHeadless_TypeGbk(gbk);
    Shot_Settle(300);
    PlatHeadless_Click(gNoteWnd, 470, 34);  // save
    Shot_Settle(500);
    if (gNoteOpen) {
        std::fprintf(stderr, "qiv_helpshots: the editor stayed open after the save\n");
        return false;
    }
    return FeelEditor_Open(kind);
}

static bool ShotFeelMean_Stage(ShotPlan* plan) {
    // "get" of "get up": the pop-up gives the phrase.
    RECT word{};
    if (!FeelWordPop_Open(5, 7, "get", &word)) return false;
    // The pop-up's phonetic button shows the phonetic in it.
    Click(gFeelPopX + 8, gFeelPopY + 18);
    Shot_Settle(2000);
    if (!gFeelPopShown || !gFeelPopPhone) {
        std::fprintf(stderr, "qiv_helpshots: the pop-up shows no phonetic\n");
        return false;
    }
    int ex = 0, ey = 0;
    if (!FeelLineEnd_Find(7, true, &ex, &ey)) return false;
    ShotPlan_View(plan, 183, 80, 416, 300);
    ShotPlan_Call(plan, gFeelPopX + gFeelPopWidth - 2, gFeelPopY + 13, 5);
    ShotPlan_Call(plan, ex - 6, ey + 10, 8);
    ShotPlan_Call(plan, gFeelPopX + 8, gFeelPopY + 18, 10);
    return true;
}

static bool ShotFeelDais_Stage(ShotPlan* plan) {
    if (!Shot_ScreenOpen(2, 3)) return false;
    static const char kExplain[] = "“Nice to meet you.”是初次见面时的问候语，回答时常说“Nice to meet you, too.”。";
    if (!FeelText_Write(4, NOTE_KIND_EXPLAIN, kExplain)) return false;
    int ix = 0, iy = 0;
    if (!FeelIcon_Find(4, NOTE_KIND_EXPLAIN, &ix, &iy)) return false;
    ShotPlan_Over(plan, gNoteWnd);
    ShotPlan_View(plan, 200, 24, 600, 432);
    ShotPlan_Call(plan, 745, 60, 0);
    POINT text = FeelOver_Point(gNoteWnd, 330, 200);
    ShotPlan_Call(plan, text.x, text.y, 7);
    ShotPlan_Call(plan, ix, iy, 10);
    return true;
}

static bool ShotFeelNote_Stage(ShotPlan* plan) {
    if (!Shot_ScreenOpen(2, 3)) return false;
    static const char kNote[] = "早上见面说Good morning，下午说Good afternoon，晚上说Good evening。";
    if (!FeelText_Write(0, NOTE_KIND_NOTE, kNote)) return false;
    int ix = 0, iy = 0;
    if (!FeelIcon_Find(0, NOTE_KIND_NOTE, &ix, &iy)) return false;
    ShotPlan_Over(plan, gNoteWnd);
    ShotPlan_View(plan, 200, 24, 600, 432);
    ShotPlan_Call(plan, 680, 62, 0);
    ShotPlan_Call(plan, ix, iy, 3);
    POINT edit = FeelOver_Point(gNoteWnd, 300, 190);
    ShotPlan_Call(plan, edit.x, edit.y, 8);
    return true;
}

static bool ShotFeelFill_Stage(ShotPlan* plan) {
    if (!Shot_ScreenOpen(2, 3) || !FeelPage_ScrollTo(10)) return false;
    RECT word{};
    if (!FeelWord_Find(10, "milk", &word)) return false;
    // The target word takes Ctrl and a right click.
    int x = (word.left + word.right) / 2, y = word.top + 7;
    PlatHeadless_MouseMove(gQivMainWnd, x, y);
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_RightClick(gQivMainWnd, x, y);
    PlatHeadless_Key(VK_CONTROL, false);
    Shot_Settle(500);
    if (!gMeanOpen || gMeanWnd == nullptr) {
        std::fprintf(stderr, "qiv_helpshots: no meaning-filling window for the word\n");
        return false;
    }
    ShotPlan_Over(plan, gMeanWnd);
    ShotPlan_View(plan, 190, 110, 530, 382);
    ShotPlan_Call(plan, word.right + 6, y, 0);
    // The right ends of the three edit lines and the candidate list.
    POINT form = FeelOver_Point(gMeanWnd, 323, 46), phone = FeelOver_Point(gMeanWnd, 323, 74),
          chin = FeelOver_Point(gMeanWnd, 323, 101), list = FeelOver_Point(gMeanWnd, 316, 150);
    ShotPlan_Call(plan, form.x, form.y, 6);
    ShotPlan_Call(plan, phone.x, phone.y, 7);
    ShotPlan_Call(plan, chin.x, chin.y, 8);
    ShotPlan_Call(plan, list.x, list.y, 10);
    return true;
}

static const ShotScreen kShotsFeel[] = {
    {"feel_play", ShotFeelPlay_Stage}, {"feel_mean", ShotFeelMean_Stage}, {"feel_dais", ShotFeelDais_Stage},
    {"feel_note", ShotFeelNote_Stage}, {"feel_fill", ShotFeelFill_Stage},
};

int ShotsFeel_Take(const ShotScreen** table) {
    *table = kShotsFeel;
    return (int)(sizeof kShotsFeel / sizeof kShotsFeel[0]);
}
