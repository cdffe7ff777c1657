// Modal dialogs from the layer's own templates, with the dialog manager's
// key handling, and the nested modal loop that dialogs and message boxes
// share. The key pattern is written down in platform/README.md: a dialog
// procedure that acts at WM_GETDLGCODE relies on exactly that pattern.
#include <map>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/modal_note.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "platform/window_core.h"

struct DialogRecord {
    DLGPROC proc;
    LPARAM param;
    bool ended;
    INT_PTR result;
};

static const char* const kDialogClass = "PlatDialog";

static std::vector<PlatDlgTemplate> gDialogTemplates;
static std::map<HWND, DialogRecord*> gDialogs;
static bool gDialogClassReady = false;

void PlatDlgTemplates_Register(const PlatDlgTemplate* table, int count) {
    for (int i = 0; i < count; i++) {
        bool replaced = false;
        for (PlatDlgTemplate& known : gDialogTemplates) {
            if (known.id == table[i].id) {
                known = table[i];
                replaced = true;
            }
        }
        if (!replaced) gDialogTemplates.push_back(table[i]);
    }
}

static const PlatDlgTemplate* DialogTemplate_Find(const char* name) {
    if (!IS_INTRESOURCE(name)) return nullptr;  // templates are numbered
    for (const PlatDlgTemplate& known : gDialogTemplates) {
        if (known.id == (int)(uintptr_t)name) return &known;
    }
    return nullptr;
}

static DialogRecord* Dialog_Find(HWND wnd) {
    auto found = gDialogs.find(wnd);
    return found != gDialogs.end() ? found->second : nullptr;
}

// ---- the key pattern ----

static bool DialogQuery_Taken(HWND dialog, const MSG& key) {
    return SendMessageA(dialog, WM_GETDLGCODE, key.wParam, (LPARAM)&key) != 0;
}

// The dialog manager's share of a key press that reaches the dialog itself
// (its controls never take the focus). Tab, Enter and Esc are asked about
// once, Right and Down twice; a non-zero answer means the procedure took
// the key. An Enter or Esc it did not take becomes the manager's own OK or
// Cancel command, a Tab it did not take does nothing; a Right or Down it
// did not take goes on as WM_KEYDOWN, as every other key does unasked.
// True when the key went no further.
static bool DialogKey_Taken(HWND dialog, WPARAM vk, LPARAM lParam) {
    MSG key{dialog, WM_KEYDOWN, vk, lParam, GetTickCount(), POINT{}};
    switch (vk) {
    case VK_TAB:
        DialogQuery_Taken(dialog, key);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        if (!DialogQuery_Taken(dialog, key)) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(vk == VK_RETURN ? IDOK : IDCANCEL, 0), 0);
        }
        return true;
    case VK_RIGHT:
    case VK_DOWN: {
        // Both questions are always asked: a procedure counting them must
        // see the pair for every press, auto-repeated ones included.
        bool first = DialogQuery_Taken(dialog, key);
        bool second = DialogQuery_Taken(dialog, key);
        return first || second;
    }
    default:
        return false;
    }
}

// ---- the dialog window ----

// What the dialog manager does with a message its procedure left alone.
static LRESULT Dialog_Default(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        SendMessageA(wnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// A stop signal's answer: the dialog's own cancel, as its close box gives
// it (the procedure's, else the manager's IDCANCEL); a procedure that stays
// open all the same is ended with IDCANCEL, so no stop waits on it.
static void DialogStop_Answer(HWND wnd, const DialogRecord* record) {
    PlatModalNote_Answer("取消");
    SendMessageA(wnd, WM_CLOSE, 0, 0);
    if (!record->ended) EndDialog(wnd, IDCANCEL);
}

static LRESULT Dialog_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        gDialogs[wnd] = (DialogRecord*)((const CREATESTRUCTA*)lParam)->lpCreateParams;
        return 0;
    }
    DialogRecord* record = Dialog_Find(wnd);
    if (record == nullptr) return DefWindowProcA(wnd, msg, wParam, lParam);
    if (msg == PLAT_WM_STOP_ANSWER) {
        DialogStop_Answer(wnd, record);
        return 0;
    }
    if (msg == WM_KEYDOWN && DialogKey_Taken(wnd, wParam, lParam)) return 0;
    INT_PTR handled = record->proc(wnd, msg, wParam, lParam);
    if (msg == WM_DESTROY) {
        // A dialog destroyed from outside (with its owner) ends its loop.
        record->ended = true;
        gDialogs.erase(wnd);
        return 0;
    }
    if (msg == WM_GETDLGCODE) return handled;
    if (handled != 0) return msg == WM_ERASEBKGND ? handled : 0;
    return Dialog_Default(wnd, msg, wParam, lParam);
}

static void DialogClass_Ready() {
    if (gDialogClassReady) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Dialog_Proc;
    wc.hbrBackground = (HBRUSH)(uintptr_t)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kDialogClass;
    gDialogClassReady = PlatBuiltinClass_Register(&wc) != 0;
}

// Centred over the owner, or over the screen without one.
static void DialogPlace_Take(HWND owner, int width, int height, int* x, int* y) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner != nullptr) GetWindowRect(owner, &area);
    *x = area.left + (area.right - area.left - width) / 2;
    *y = area.top + (area.bottom - area.top - height) / 2;
}

static bool DialogItems_Create(HWND dialog, const PlatDlgTemplate& form) {
    for (int i = 0; i < form.itemCount; i++) {
        const PlatDlgItem& item = form.items[i];
        HWND control = CreateWindowExA(0, item.className, item.text, item.style | WS_CHILD | WS_VISIBLE, item.x,
                                       item.y, item.width, item.height, dialog, (void*)(intptr_t)item.id,
                                       nullptr, nullptr);
        if (control == nullptr) return false;
    }
    return true;
}

// After a stop signal the window gets the answer that changes nothing,
// once: nobody may be there to answer it.
static void ModalStop_Answer(HWND window, bool* answered) {
    if (*answered || !PlatStop_Asked()) return;
    *answered = true;
    SendMessageA(window, PLAT_WM_STOP_ANSWER, 0, 0);
}

static void ModalLoop_Run(HWND window, HWND owner, const bool* ended, bool* answered) {
    bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    UpdateWindow(window);
    PlatModalHook hook = PlatModalHook_Get();
    if (hook != nullptr && !*ended) hook(window);
    MSG msg;
    while (!*ended) {
        ModalStop_Answer(window, answered);
        if (*ended) break;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage((int)msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The owner comes back before the window goes, so the focus returns to it.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (owner != nullptr && IsWindow(owner)) SetFocus(owner);
}

void PlatModal_Run(HWND window, HWND owner, const bool* ended) {
    PlatModalLoop_Enter();
    bool answered = false;
    // A window opened after a stop signal is answered before it shows.
    ModalStop_Answer(window, &answered);
    if (!*ended) ModalLoop_Run(window, owner, ended, &answered);
    PlatModalLoop_Leave();
}

INT_PTR DialogBoxParamA(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const PlatDlgTemplate* form = DialogTemplate_Find(templateName);
    if (form == nullptr || proc == nullptr) return -1;
    int button = 0;
    std::string answer;
    PlatBackend* backend = PlatBackend_Get();
    if (backend->modalAnswer(PLAT_MODAL_DIALOG, form->caption != nullptr ? form->caption : "", "", &button, &answer))
        return button;
    DialogClass_Ready();
    DialogRecord record{proc, param, false, 0};
    int x, y;
    DialogPlace_Take(owner, form->width, form->height, &x, &y);
    HWND dialog = CreateWindowExA(0, kDialogClass, form->caption, form->style & ~WS_VISIBLE, x, y, form->width,
                                  form->height, owner, nullptr, nullptr, &record);
    if (dialog == nullptr) return -1;
    if (!DialogItems_Create(dialog, *form)) {
        DestroyWindow(dialog);
        return -1;
    }
    SendMessageA(dialog, WM_INITDIALOG, 0, param);
    PlatModalNote_Open("dialog", form->caption != nullptr ? form->caption : "", "");
    PlatModal_Run(dialog, owner, &record.ended);
    DestroyWindow(dialog);
    return record.result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogRecord* record = Dialog_Find(dialog);
    if (record == nullptr) return FALSE;
    record->result = result;
    record->ended = true;
    return TRUE;
}
