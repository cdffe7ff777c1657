// The screenshot tool's shots: each drives the program, started on the
// headless backend on a fresh copy of the demo data, into the state a help
// picture shows, then says which part of the main window (with the windows
// open over it) fills the cell and where its callouts start.
//
// Every shot runs in a process of its own, so no shot sees what another
// did to the data or to the program's state.
#pragma once

#include "platform/win_types.h"

// A part of the main window's client area, in its pixels, shown in the
// whole cell (one view) or in its left or right half (two views, each
// 155 x 225 beside a 2-pixel gap). A view larger than its place is scaled
// down, each cell pixel the mean of the pixels it covers.
struct ShotView {
    int left, top, width, height;
};

// A callout: a thin line from a point of the main window's client area to
// the dot of side note `note` (0 to 11 after the figure's first slot) on the
// cell's right edge.
struct ShotCall {
    int x, y, note;
};

#define SHOT_OVER_MOST 3
#define SHOT_VIEW_MOST 2
#define SHOT_CALL_MOST 8

struct ShotPlan {
    HWND over[SHOT_OVER_MOST];  // windows over the main window, drawn with a frame and caption
    int overCount;
    ShotView views[SHOT_VIEW_MOST];  // none: the whole client area
    int viewCount;
    ShotCall calls[SHOT_CALL_MOST];
    int callCount;
};

// Drives the running program (the home page open, the first start's help
// closed) into its state and fills the plan; false, with a message on
// stderr, when the state cannot be reached: the build stops.
typedef bool (*ShotStage)(ShotPlan* plan);

struct ShotScreen {
    const char* name;  // the capture's file name, as the art generator's cell table names it
    ShotStage stage;
};

// The shots of each part of the program; each returns its table's length.
int ShotsHome_Take(const ShotScreen** table);
int ShotsVeer_Take(const ShotScreen** table);
int ShotsFeel_Take(const ShotScreen** table);
int ShotsMass_Take(const ShotScreen** table);
int ShotsFeat_Take(const ShotScreen** table);

// ---- for the stages ----
// Opens a screen from the left menu (item 0 course, 1 dictation, 2 reading,
// 3 summary, 4 making libraries) and lets it settle; false with a message
// when another screen is open then.
bool Shot_ScreenOpen(int menu, int screen);
// Lets the program run ms of virtual time, then takes what is left.
void Shot_Settle(int ms);
void ShotPlan_View(ShotPlan* plan, int left, int top, int width, int height);
void ShotPlan_Call(ShotPlan* plan, int x, int y, int note);
void ShotPlan_Over(ShotPlan* plan, HWND wnd);
