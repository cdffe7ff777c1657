// The developer tool runner: runs one developer operation by name on a
// program folder, outside the program's frame.
//
//   qiv_devtool [--answer=no|yes] [--window] [--time=YYYY-MM-DDTHH:MM:SS] [--tick=N]
//               <program folder> <operation> [arguments...]
//
// The program folder (at most DEVTOOL_FOLDER_MOST characters, as the
// program allows) gives the developer settings "QivDev.ini", whose drive
// letters are mapped before the tool runs. Arguments are UTF-8 and reach
// the operation as GBK texts, or as numbers where its row says so.
// Standard output: the path of every report the tool asked to open, then
// its out-values; standard error: the developer trace lines and every
// message box. Exit 0 when the operation returned non-zero, 1 when it
// returned 0, 2 for an unknown operation or wrong arguments.
#pragma once

#include <string>

#include "platform/win_window.h"

#define DEVTOOL_FOLDER_MOST 42
#define DEVTOOL_ARG_MOST 8

// What a row's adapter gets: argument i is t[i] (a GBK text) or n[i] (a
// number) as the row's kinds say, and the bare main window; it puts its
// out-values with DevtoolOut_Text / DevtoolOut_Number.
struct DevtoolArgs {
    std::string t[DEVTOOL_ARG_MOST];
    long n[DEVTOOL_ARG_MOST];
    HWND wnd;
    HDC dc;  // the main window's, once DevtoolScreen_Open has started it
};

// One operation: its name, the kinds of its arguments in order (one letter
// each: 't' a text, 'n' a number for a signed 32-bit parameter, 'u' one
// for an unsigned 32-bit parameter (DWORD), each refused beyond its type;
// "" none) and the adapter that calls it and returns its result.
struct DevtoolRow {
    const char* name;
    const char* kinds;
    int (*run)(DevtoolArgs* args);
};

// An out-value printed as "name = value" (the value GBK, printed as UTF-8).
void DevtoolOut_Text(const char* name, const std::string& value);
void DevtoolOut_Number(const char* name, long value);
// A line "qiv_devtool: <text>" on standard error (the text GBK, written as
// UTF-8): what a tool says only in a developer build's trace, said in every
// build.
void DevtoolErr_Text(const std::string& text);

// For the tools of a screen: starts the program's own main window on the
// folder in place of the bare one (its start, the late start with the
// default login), then opens screen 1 to 5 as its left menu item does;
// a->wnd and a->dc are then the main window's. 1 when that screen is
// current. The frame's exit never runs, so the reports in "\Temp\" stay.
int DevtoolScreen_Open(DevtoolArgs* a, int screen);

// A memory device context of the main window's size (800 by 600) for the
// tools that read back what they draw, kept to the end of the run; the
// frame's sprite sheet gHostSpriteBmp (bitmap 141) is loaded with it.
HDC DevtoolMemory_DC();

// The runner's whole run on the command line; the process's exit code.
int Devtool_Run(int argc, char** argv);
