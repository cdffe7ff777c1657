// The open-file dialog drawn by the layer: the folder's path, a list of its
// folders and of the files of the chosen filter, the filters to choose
// from, a name field and two buttons, in the nested loop of the message
// boxes. It draws its list and filter choice itself (the program has no list
// or combo box), with the layer's scroll bar beside the list.
//
// Patterns are matched without regard to letter case (the file search's
// rule); names without a GB2312 form are not listed. A name typed with "*"
// or "?" becomes the pattern of the list until another filter is chosen.
//
// Index of this file:
// [SECTION] State and layout
// [SECTION] Points and text measures
// [SECTION] Folders and the list
// [SECTION] Drawing
// [SECTION] Choosing
// [SECTION] Input
// [SECTION] The dialog's window and its run
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/modal_note.h"
#include "platform/win_ctrl.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "platform/window_core.h"

namespace {

// ---------------------------------------------------------------------------
// [SECTION] State and layout

struct OpenEntry {
    std::string name;  // GB2312; ".." for the parent
    bool folder;
};

struct OpenFilter {
    std::string label;
    std::vector<std::string> patterns;
};

struct OpenState {
    OPENFILENAMEA* ofn;
    std::string folder;  // program path, no trailing "\" but for the root
    std::vector<OpenFilter> filters;
    int filter;
    std::string pattern;  // a typed pattern in place of the filter's, empty none
    std::vector<OpenEntry> entries;
    int top;
    int current;  // -1 none
    std::string name;
    bool nameLost;  // typed characters the program cannot hold were dropped from the name
    int unlisted;   // folders and files of the filter whose names the program cannot hold
    bool dropOpen;
    int pressed;  // button held: 0 open, 1 cancel, -1 none
    bool pressedOver;
    HWND bar;
    std::string startSaid;  // said once the window shows: the start folder asked for could not be used
    bool ended;
    BOOL result;
};

const char* const kOpenClass = "PlatOpenFile";
const UINT kOpenStartSay = WM_USER + 1;  // posted before the run: startSaid in a box over the window
bool gOpenClassReady = false;

// Client geometry (right and bottom exclusive).
const int kClientWidth = 420, kClientHeight = 290;
const int kRowHeight = 18, kRows = 9;
const RECT kFolderBox{92, 8, 410, 28};
const RECT kListBox{10, 36, 394, 36 + kRows * kRowHeight + 4};
const int kBarWidth = 16;
const int kBarId = 1;
const RECT kNameBox{92, 212, 320, 232};
const RECT kFilterBox{92, 240, 320, 260};
const RECT kButtons[2] = {{330, 210, 410, 234}, {330, 238, 410, 262}};
const int kNoteTop = 268;  // the line that says what cannot be listed or typed
const char* const kButtonLabels[2] = {"打开(O)", "取消"};
const size_t kNameMax = 255;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kChosen = RGB(0, 0, 128);
const COLORREF kFolderColor = RGB(224, 192, 64);
const COLORREF kNoteColor = RGB(160, 0, 0);

// ---------------------------------------------------------------------------
// [SECTION] Points and text measures

bool Rect_Holds(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int Text_Width(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), (int)text.size(), &size);
    return size.cx;
}

void Text_Out(HDC dc, int x, int y, const std::string& text, COLORREF colour) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text.data(), (int)text.size());
}

// Bytes of the GBK character starting at text[i].
size_t Char_Len(const std::string& text, size_t i) {
    return (unsigned char)text[i] >= 0x81 && i + 1 < text.size() ? 2 : 1;
}

// The end of text that fits in width, whole characters, led by "..." when cut.
std::string Text_Tail(HDC dc, const std::string& text, int width) {
    if (Text_Width(dc, text) <= width) return text;
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); i += Char_Len(text, i)) starts.push_back(i);
    for (size_t start : starts) {
        std::string cut = "..." + text.substr(start);
        if (Text_Width(dc, cut) <= width) return cut;
    }
    return "...";
}

// ---------------------------------------------------------------------------
// [SECTION] Folders and the list

std::string Path_Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '\\') return folder + name;
    return folder + "\\" + name;
}

// The folder part of a path, without its trailing "\" unless the root.
std::string Path_Parent(const std::string& path) {
    size_t cut = std::string::npos;
    for (size_t i = 0; i < path.size(); i += Char_Len(path, i))
        if (path[i] == '\\') cut = i;
    if (cut == std::string::npos) return std::string();
    if (cut == 0 || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);
    return path.substr(0, cut);
}

bool Folder_Exists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Path_IsRoot(const std::string& folder) { return folder == "\\" || (folder.size() == 3 && folder[1] == ':'); }

bool Path_IsAbsolute(const std::string& name) {
    return (!name.empty() && name[0] == '\\') || (name.size() >= 2 && name[1] == ':');
}

// Whether the last character is a "\" (a GBK trail byte may be 0x5C).
bool Path_EndsInSeparator(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); i += Char_Len(path, i)) last = i;
    return last != std::string::npos && path[last] == '\\';
}

// A path as the window shows and gives it: a drive's path with its "." and
// ".." resolved as the layer reads them, so "Q:" is the root "Q:\" and
// ".." never leaves a drive for the host's root; no trailing "\" but the
// root's. One that climbs above its drive is kept as it is, and so found
// missing.
std::string Path_Whole(const std::string& path) {
    char resolved[MAX_PATH];
    std::string whole = PlatDrivePath_Resolve(path.c_str(), resolved, sizeof resolved) ? resolved : path;
    while (whole.size() > 1 && Path_EndsInSeparator(whole) && !Path_IsRoot(whole)) whole.pop_back();
    return whole;
}

bool Name_HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// Letters folded, then the bytes: the file search's own order.
bool Name_Before(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x + 32);
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y + 32);
        if (x != y) return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Every listed name of a search; folders or files only. The search gives an
// empty name to an entry whose name the program cannot hold: it is counted
// in *unnamed, not listed.
void Folder_Search(const std::string& pattern, bool folders, std::vector<std::string>* names, int* unnamed) {
    WIN32_FIND_DATAA data{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = data.cFileName;
        bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (folder != folders) continue;
        if (name.empty()) ++*unnamed;
        if (name.empty() || name == "." || name == "..") continue;
        if (std::find(names->begin(), names->end(), name) == names->end()) names->push_back(name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
}

void OpenBar_Set(OpenState* state) {
    int last = std::max(0, (int)state->entries.size() - kRows);
    SetScrollRange(state->bar, SB_CTL, 0, last, FALSE);
    SetScrollPos(state->bar, SB_CTL, state->top, TRUE);
}

void OpenList_Fill(OpenState* state) {
    state->entries.clear();
    if (!Path_IsRoot(state->folder)) state->entries.push_back(OpenEntry{"..", true});
    std::vector<std::string> folders, files;
    state->unlisted = 0;
    Folder_Search(Path_Join(state->folder, "*"), true, &folders, &state->unlisted);
    std::vector<std::string> patterns;
    if (!state->pattern.empty()) {
        patterns.push_back(state->pattern);
    } else if (state->filter >= 0 && state->filter < (int)state->filters.size()) {
        patterns = state->filters[state->filter].patterns;
    }
    for (const std::string& pattern : patterns)
        Folder_Search(Path_Join(state->folder, pattern), false, &files, &state->unlisted);
    std::sort(folders.begin(), folders.end(), Name_Before);
    std::sort(files.begin(), files.end(), Name_Before);
    for (const std::string& name : folders) state->entries.push_back(OpenEntry{name, true});
    for (const std::string& name : files) state->entries.push_back(OpenEntry{name, false});
    state->top = 0;
    state->current = state->entries.empty() ? -1 : 0;
    if (state->bar != nullptr) OpenBar_Set(state);
}

void OpenFolder_Enter(OpenState* state, const std::string& folder) {
    state->folder = folder;
    OpenList_Fill(state);
}

// "label\0patterns\0..." with patterns split at ";".
std::vector<OpenFilter> OpenFilters_Take(const char* list) {
    std::vector<OpenFilter> filters;
    if (list == nullptr) return filters;
    while (*list != 0) {
        OpenFilter filter;
        filter.label = list;
        list += filter.label.size() + 1;
        std::string patterns = list;
        list += patterns.size() + 1;
        size_t start = 0;
        while (start <= patterns.size()) {
            size_t end = patterns.find(';', start);
            if (end == std::string::npos) end = patterns.size();
            if (end > start) filter.patterns.push_back(patterns.substr(start, end - start));
            start = end + 1;
        }
        filters.push_back(filter);
    }
    return filters;
}

// ---------------------------------------------------------------------------
// [SECTION] Drawing

void Box_Sunken(HDC dc, const RECT& r) {
    PlatFace_Fill(dc, r.left, r.top, r.right, r.bottom, PLAT_SHADOW_COLOR);
    PlatFace_Fill(dc, r.left + 1, r.top + 1, r.right, r.bottom, PLAT_LIGHT_COLOR);
    PlatFace_Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, PLAT_DARK_COLOR);
    PlatFace_Fill(dc, r.left + 2, r.top + 2, r.right - 1, r.bottom - 1, kWhite);
}

void OpenIcon_Draw(HDC dc, int x, int y, bool folder) {
    if (folder) {
        PlatFace_Fill(dc, x, y + 3, x + 6, y + 5, kFolderColor);
        PlatFace_Fill(dc, x, y + 5, x + 14, y + 14, kFolderColor);
    } else {
        PlatFace_Fill(dc, x + 2, y + 1, x + 13, y + 15, PLAT_DARK_COLOR);
        PlatFace_Fill(dc, x + 3, y + 2, x + 12, y + 14, kWhite);
    }
}

void OpenList_Draw(HDC dc, const OpenState& state) {
    Box_Sunken(dc, kListBox);
    for (int row = 0; row < kRows; row++) {
        int index = state.top + row;
        if (index >= (int)state.entries.size()) break;
        const OpenEntry& entry = state.entries[index];
        int y = kListBox.top + 2 + row * kRowHeight;
        bool chosen = index == state.current;
        if (chosen) PlatFace_Fill(dc, kListBox.left + 2, y, kListBox.right - 1, y + kRowHeight, kChosen);
        OpenIcon_Draw(dc, kListBox.left + 4, y + 1, entry.folder);
        Text_Out(dc, kListBox.left + 22, y + 1, entry.name, chosen ? kWhite : PLAT_DARK_COLOR);
    }
}

void OpenButton_Draw(HDC dc, const OpenState& state, int index) {
    RECT r = kButtons[index];
    bool pressed = state.pressed == index && state.pressedOver;
    if (index == 0) {
        PlatFace_Fill(dc, r.left, r.top, r.right, r.bottom, PLAT_DARK_COLOR);  // the default button
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (pressed) {
        PlatFace_Pressed(dc, r.left, r.top, r.right, r.bottom);
    } else {
        PlatFace_Raised(dc, r.left, r.top, r.right, r.bottom);
    }
    int shift = pressed ? 1 : 0;
    std::string label = kButtonLabels[index];
    Text_Out(dc, (r.left + r.right - Text_Width(dc, label)) / 2 + shift, (r.top + r.bottom - 16) / 2 + shift, label,
             PLAT_DARK_COLOR);
}

void OpenFilter_Draw(HDC dc, const OpenState& state) {
    Box_Sunken(dc, kFilterBox);
    std::string label = state.filter >= 0 && state.filter < (int)state.filters.size()
                            ? state.filters[state.filter].label
                            : std::string();
    Text_Out(dc, kFilterBox.left + 4, kFilterBox.top + 2, label, PLAT_DARK_COLOR);
    RECT arrow{kFilterBox.right - 18, kFilterBox.top + 2, kFilterBox.right - 2, kFilterBox.bottom - 2};
    PlatFace_Raised(dc, arrow.left, arrow.top, arrow.right, arrow.bottom);
    for (int i = 0; i < 4; i++)
        PlatFace_Fill(dc, arrow.left + 4 + i, arrow.top + 6 + i, arrow.right - 4 - i, arrow.top + 7 + i,
                      PLAT_DARK_COLOR);
}

// The filters drop open over the list, their last row just above the box.
RECT OpenDrop_Rect(const OpenState& state) {
    int height = (int)state.filters.size() * kRowHeight + 2;
    return RECT{kFilterBox.left, kFilterBox.top - height, kFilterBox.right, kFilterBox.top};
}

void OpenDrop_Draw(HDC dc, const OpenState& state) {
    RECT r = OpenDrop_Rect(state);
    PlatFace_Fill(dc, r.left, r.top, r.right, r.bottom, PLAT_DARK_COLOR);
    PlatFace_Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, kWhite);
    for (size_t i = 0; i < state.filters.size(); i++) {
        int y = r.top + 1 + (int)i * kRowHeight;
        bool chosen = (int)i == state.filter;
        if (chosen) PlatFace_Fill(dc, r.left + 1, y, r.right - 1, y + kRowHeight, kChosen);
        Text_Out(dc, r.left + 4, y + 1, state.filters[i].label, chosen ? kWhite : PLAT_DARK_COLOR);
    }
}

// A typed name that lost characters, else files left out of the list.
void OpenNote_Draw(HDC dc, const OpenState& state) {
    std::string note;
    if (state.nameLost) {
        note = "文件名中有软件无法使用的字符(GB2312以外)";
    } else if (state.unlisted > 0) {
        note = "另有" + std::to_string(state.unlisted) + "项的名字有软件无法使用的字符，未列出";
    }
    if (!note.empty()) Text_Out(dc, 10, kNoteTop, note, kNoteColor);
}

void Open_Draw(HWND wnd, HDC dc, const OpenState& state) {
    PlatFace_Fill(dc, 0, 0, kClientWidth, kClientHeight, PLAT_FACE_COLOR);
    Text_Out(dc, 10, kFolderBox.top + 2, "查找范围:", PLAT_DARK_COLOR);
    Box_Sunken(dc, kFolderBox);
    Text_Out(dc, kFolderBox.left + 4, kFolderBox.top + 2,
             Text_Tail(dc, state.folder, kFolderBox.right - kFolderBox.left - 8), PLAT_DARK_COLOR);
    OpenList_Draw(dc, state);
    Text_Out(dc, 10, kNameBox.top + 2, "文件名:", PLAT_DARK_COLOR);
    Box_Sunken(dc, kNameBox);
    std::string shown = Text_Tail(dc, state.name, kNameBox.right - kNameBox.left - 10);
    Text_Out(dc, kNameBox.left + 4, kNameBox.top + 2, shown, PLAT_DARK_COLOR);
    int caret = kNameBox.left + 4 + Text_Width(dc, shown);
    PlatFace_Fill(dc, caret, kNameBox.top + 3, caret + 1, kNameBox.bottom - 3, PLAT_DARK_COLOR);
    Text_Out(dc, 10, kFilterBox.top + 2, "文件类型:", PLAT_DARK_COLOR);
    OpenFilter_Draw(dc, state);
    OpenNote_Draw(dc, state);
    for (int i = 0; i < 2; i++) OpenButton_Draw(dc, state, i);
    if (state.dropOpen) OpenDrop_Draw(dc, state);
    (void)wnd;
}

void Open_Redraw(HWND wnd, const OpenState& state) {
    HDC dc = GetDC(wnd);
    if (dc == nullptr) return;
    Open_Draw(wnd, dc, state);
    ReleaseDC(wnd, dc);
}

// ---------------------------------------------------------------------------
// [SECTION] Choosing

// A name taken from the list or cleared holds everything it shows.
void OpenName_Set(OpenState* state, const std::string& name) {
    state->name = name;
    state->nameLost = false;
}

void Open_End(OpenState* state, BOOL result) {
    state->result = result;
    state->ended = true;
}

void Open_Refuse(HWND wnd, const std::string& text) {
    MessageBoxA(wnd, text.c_str(), "打开", MB_OK | MB_ICONWARNING);
}

// The path a typed name stands for. A name from a root is a path of its
// own: in the program's form ("\" or a drive), or in the host's ("/", whose
// slashes are the program's backslashes; no GB2312 byte is a "/"); any
// other is taken from the folder shown.
std::string Name_Path(const OpenState& state) {
    std::string name = state.name;
    if (!name.empty() && name[0] == '/') std::replace(name.begin(), name.end(), '/', '\\');
    return Path_Whole(Path_IsAbsolute(name) ? name : Path_Join(state.folder, name));
}

// Enter on the list or the name, the Open button, a double click.
void Open_Choose(HWND wnd, OpenState* state) {
    state->dropOpen = false;
    if (state->nameLost) {
        Open_Refuse(wnd, "文件名中有软件无法使用的字符(GB2312以外)：\n" + state->name +
                             "\n请把文件改名后再打开。");
        return;
    }
    if (state->name.empty()) {
        if (state->current < 0 || !state->entries[state->current].folder) return;
        const std::string& name = state->entries[state->current].name;
        OpenFolder_Enter(state, name == ".." ? Path_Parent(state->folder) : Path_Join(state->folder, name));
        return;
    }
    if (Name_HasWildcard(state->name)) {
        state->pattern = state->name;
        OpenList_Fill(state);
        return;
    }
    std::string path = Name_Path(*state);
    if (Folder_Exists(path)) {
        OpenName_Set(state, "");
        OpenFolder_Enter(state, path);
        return;
    }
    const OPENFILENAMEA& ofn = *state->ofn;
    std::string parent = Path_Parent(path);
    if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !Folder_Exists(parent)) {
        Open_Refuse(wnd, "路径不存在：\n" + parent);
        return;
    }
    DWORD attributes = GetFileAttributesA(path.c_str());
    if ((ofn.Flags & OFN_FILEMUSTEXIST) != 0 && attributes == INVALID_FILE_ATTRIBUTES) {
        Open_Refuse(wnd, "文件不存在：\n" + path);
        return;
    }
    if (ofn.nMaxFile == 0 || path.size() > ofn.nMaxFile - 1) {
        Open_Refuse(wnd, "路径太长：\n" + path);
        return;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    Open_End(state, TRUE);
}

void OpenCurrent_Set(OpenState* state, int index) {
    int count = (int)state->entries.size();
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    state->current = index;
    if (index < state->top) state->top = index;
    if (index >= state->top + kRows) state->top = index - kRows + 1;
    if (!state->entries[index].folder) OpenName_Set(state, state->entries[index].name);
    OpenBar_Set(state);
}

void OpenFilter_Choose(OpenState* state, int index) {
    state->dropOpen = false;
    if (index < 0 || index >= (int)state->filters.size()) return;
    state->filter = index;
    state->pattern.clear();
    if (Name_HasWildcard(state->name)) OpenName_Set(state, "");
    OpenList_Fill(state);
}

// ---------------------------------------------------------------------------
// [SECTION] Input

void Open_Key(HWND wnd, OpenState* state, WPARAM vk) {
    switch (vk) {
    case VK_RETURN:
        Open_Choose(wnd, state);
        break;
    case VK_ESCAPE:
        if (state->dropOpen) {
            state->dropOpen = false;
            break;
        }
        Open_End(state, FALSE);
        return;
    case VK_UP:
        OpenCurrent_Set(state, state->current - 1);
        break;
    case VK_DOWN:
        OpenCurrent_Set(state, state->current + 1);
        break;
    case VK_PRIOR:
        OpenCurrent_Set(state, state->current - kRows);
        break;
    case VK_NEXT:
        OpenCurrent_Set(state, state->current + kRows);
        break;
    case VK_HOME:
        OpenCurrent_Set(state, 0);
        break;
    case VK_END:
        OpenCurrent_Set(state, (int)state->entries.size() - 1);
        break;
    case VK_BACK:
        if (!state->name.empty()) {
            size_t last = 0;
            for (size_t i = 0; i < state->name.size(); i += Char_Len(state->name, i)) last = i;
            state->name.erase(last);
            if (state->name.empty()) state->nameLost = false;
        } else if (state->nameLost) {
            state->nameLost = false;
        } else if (!Path_IsRoot(state->folder) && !Path_Parent(state->folder).empty()) {
            OpenFolder_Enter(state, Path_Parent(state->folder));
        }
        break;
    default:
        return;
    }
    Open_Redraw(wnd, *state);
}

void Open_Char(HWND wnd, OpenState* state, WPARAM ch) {
    if (ch < 32 || ch == 127 || ch > 255 || state->name.size() >= kNameMax) return;
    state->name.push_back((char)ch);
    Open_Redraw(wnd, *state);
}

int OpenRow_At(const OpenState& state, int x, int y) {
    if (!Rect_Holds(kListBox, x, y) || y < kListBox.top + 2) return -1;
    int index = state.top + (y - kListBox.top - 2) / kRowHeight;
    return index < (int)state.entries.size() ? index : -1;
}

void Open_Press(HWND wnd, OpenState* state, int x, int y, bool twice) {
    if (state->dropOpen) {
        RECT drop = OpenDrop_Rect(*state);
        if (Rect_Holds(drop, x, y)) {
            OpenFilter_Choose(state, (y - drop.top - 1) / kRowHeight);
        } else {
            state->dropOpen = false;
        }
        Open_Redraw(wnd, *state);
        return;
    }
    for (int i = 0; i < 2; i++) {
        if (!Rect_Holds(kButtons[i], x, y)) continue;
        state->pressed = i;
        state->pressedOver = true;
        SetCapture(wnd);
        Open_Redraw(wnd, *state);
        return;
    }
    if (Rect_Holds(kFilterBox, x, y)) {
        state->dropOpen = true;
    } else {
        int row = OpenRow_At(*state, x, y);
        if (row < 0) return;
        OpenCurrent_Set(state, row);
        if (twice) {
            OpenName_Set(state, state->entries[row].folder ? "" : state->entries[row].name);
            Open_Choose(wnd, state);
        }
    }
    if (!state->ended) Open_Redraw(wnd, *state);
}

void Open_Release(HWND wnd, OpenState* state, int x, int y) {
    if (state->pressed < 0) return;
    int pressed = state->pressed;
    state->pressed = -1;
    if (GetCapture() == wnd) ReleaseCapture();
    Open_Redraw(wnd, *state);
    if (!Rect_Holds(kButtons[pressed], x, y)) return;
    if (pressed == 1) {
        Open_End(state, FALSE);
        return;
    }
    Open_Choose(wnd, state);
    if (!state->ended) Open_Redraw(wnd, *state);
}

void Open_Move(HWND wnd, OpenState* state, int x, int y) {
    if (state->pressed < 0) return;
    bool over = Rect_Holds(kButtons[state->pressed], x, y);
    if (over == state->pressedOver) return;
    state->pressedOver = over;
    Open_Redraw(wnd, *state);
}

void Open_Scroll(HWND wnd, OpenState* state, int code, int position) {
    int last = std::max(0, (int)state->entries.size() - kRows);
    int top = state->top;
    switch (code) {
    case SB_LINEUP: top--; break;
    case SB_LINEDOWN: top++; break;
    case SB_PAGEUP: top -= kRows; break;
    case SB_PAGEDOWN: top += kRows; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = position; break;
    default: return;
    }
    top = std::clamp(top, 0, last);
    if (top == state->top) return;
    state->top = top;
    SetScrollPos(state->bar, SB_CTL, top, TRUE);
    Open_Redraw(wnd, *state);
}

// ---------------------------------------------------------------------------
// [SECTION] The dialog's window and its run

OpenState* Open_State(HWND wnd) { return (OpenState*)GetWindowLongPtrA(wnd, GWLP_USERDATA); }

LRESULT Open_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        SetWindowLongPtrA(wnd, GWLP_USERDATA, (LONG_PTR)((const CREATESTRUCTA*)lParam)->lpCreateParams);
        return 0;
    }
    OpenState* state = Open_State(wnd);
    if (state == nullptr) return DefWindowProcA(wnd, msg, wParam, lParam);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (dc != nullptr) Open_Draw(wnd, dc, *state);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
        Open_Key(wnd, state, wParam);
        return 0;
    case WM_CHAR:
        Open_Char(wnd, state, wParam);
        return 0;
    case PLAT_WM_CHAR_LOST:
        state->nameLost = true;
        Open_Redraw(wnd, *state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Open_Press(wnd, state, x, y, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        Open_Release(wnd, state, x, y);
        return 0;
    case WM_MOUSEMOVE:
        Open_Move(wnd, state, x, y);
        return 0;
    case WM_VSCROLL:
        Open_Scroll(wnd, state, LOWORD(wParam), (short)HIWORD(wParam));
        return 0;
    case WM_CLOSE:
        Open_End(state, FALSE);
        return 0;
    case kOpenStartSay:
        Open_Refuse(wnd, state->startSaid);
        return 0;
    case PLAT_WM_STOP_ANSWER:
        // The cancel: no file chosen.
        PlatModalNote_Answer(kButtonLabels[1]);
        Open_End(state, FALSE);
        return 0;
    case WM_DESTROY:
        state->ended = true;
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

void OpenClass_Ready() {
    if (gOpenClassReady) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Open_Proc;
    wc.hbrBackground = (HBRUSH)(uintptr_t)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kOpenClass;
    gOpenClassReady = PlatBuiltinClass_Register(&wc) != 0;
}

// Centred over the owner, kept on the screen.
RECT Open_Place(HWND owner) {
    int outerWidth = kClientWidth + 2 * GetSystemMetrics(SM_CXFRAME);
    int outerHeight = kClientHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, screenWidth, screenHeight};
    if (owner != nullptr) GetWindowRect(owner, &area);
    int x = std::clamp(area.left + (area.right - area.left - outerWidth) / 2, 0, std::max(0, screenWidth - outerWidth));
    int y = std::clamp(area.top + (area.bottom - area.top - outerHeight) / 2, 0,
                       std::max(0, screenHeight - outerHeight));
    return RECT{x, y, x + outerWidth, y + outerHeight};
}

// The current folder as the window shows it; empty when it is gone or the
// layer cannot write it in the program's form.
std::string Current_Folder() {
    char path[1024] = {};
    DWORD n = GetCurrentDirectoryA(sizeof path, path);
    std::string folder = n > 0 && n < sizeof path ? Path_Whole(path) : std::string();
    return Folder_Exists(folder) ? folder : std::string();
}

// The program's own folder; empty when the layer cannot write it.
std::string Program_Folder() {
    char path[1024] = {};
    DWORD n = GetModuleFileNameA(path, sizeof path);
    std::string folder = n > 0 && n < sizeof path ? Path_Parent(path) : std::string();
    return Folder_Exists(folder) ? folder : std::string();
}

// The folder the window starts in: the one asked for (a relative one from
// the current folder), else the current folder, else the program's own;
// *said is what the window says as it opens when the first of those that
// was asked for cannot be used. "\" is the last resort, where the program
// cannot write even its own folder.
std::string OpenStart_Folder(const OPENFILENAMEA& ofn, std::string* said) {
    std::string current = Current_Folder();
    std::string asked = ofn.lpstrInitialDir != nullptr ? ofn.lpstrInitialDir : "";
    if (!asked.empty()) {
        std::string folder = Path_Whole(Path_IsAbsolute(asked) || current.empty() ? asked : Path_Join(current, asked));
        if (Folder_Exists(folder)) return folder;
        *said = "路径不存在：\n" + asked;
    }
    if (!current.empty()) return current;
    if (said->empty()) *said = "当前文件夹不存在或名字有软件无法使用的字符(GB2312以外)";
    std::string program = Program_Folder();
    return program.empty() ? std::string("\\") : program;
}

BOOL OpenDialog_Run(OPENFILENAMEA* ofn) {
    OpenClass_Ready();
    OpenState state{};
    state.ofn = ofn;
    state.filters = OpenFilters_Take(ofn->lpstrFilter);
    state.filter = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= state.filters.size() ? (int)ofn->nFilterIndex - 1 : 0;
    state.name = ofn->lpstrFile;
    if (Name_HasWildcard(state.name)) state.pattern = state.name;
    state.pressed = -1;
    state.folder = OpenStart_Folder(*ofn, &state.startSaid);
    RECT place = Open_Place(ofn->hwndOwner);
    const char* title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : "打开";
    HWND wnd = CreateWindowExA(0, kOpenClass, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, ofn->hwndOwner, nullptr, nullptr,
                               &state);
    if (wnd == nullptr) return FALSE;
    state.bar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, kListBox.right, kListBox.top,
                                kBarWidth, kListBox.bottom - kListBox.top, wnd, (void*)(intptr_t)kBarId, nullptr, nullptr);
    OpenList_Fill(&state);
    PlatModalNote_Open("open-file window", title, "");
    if (!state.startSaid.empty()) PostMessageA(wnd, kOpenStartSay, 0, 0);
    PlatModal_Run(wnd, ofn->hwndOwner, &state.ended);
    DestroyWindow(wnd);
    return state.result;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) {
    if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) return FALSE;
    PlatBackend* backend = PlatBackend_Get();
    int button = 0;
    std::string answer;
    const char* title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : "";
    if (backend->modalAnswer(PLAT_MODAL_OPENFILE, "", title, &button, &answer)) {
        if (button != IDOK || answer.size() > ofn->nMaxFile - 1) return FALSE;
        std::memcpy(ofn->lpstrFile, answer.c_str(), answer.size() + 1);
        return TRUE;
    }
    return OpenDialog_Run(ofn);
}
