// Keys SDL lets go of while they are still down at the keyboard: as its
// keyboard leaves a window (a box that goes) SDL releases every key it holds,
// then takes the display's next repeat of a held key for a new press and
// drops the display's own release of it. On X the events SDL is given
// (SDL_SYSWMEVENT) come first: they tell SDL's releases from the display's
// and give each key's X keycode, by which the X server is asked whether the
// key is down now. SDL's Wayland driver needs none of it: it repeats keys
// itself, ends their repeats as its keyboard leaves a window and takes no
// held key for pressed in the next, so no display event comes and every
// key event is passed on as it is.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/Xlib.h>

#include "platform/sdl/sdl.h"

struct SdlHeldKey {
    unsigned char keycode;  // the X keycode, 0 while unknown
    int vk;                 // the virtual key of its last press
    bool letGo;             // SDL released it, the X server has it down
    bool given;             // its release was given at the display's own
};

static SdlHeldKey gSdlHeld[SDL_NUM_SCANCODES];
static SDL_Scancode gSdlHeldScancode[256];  // by X keycode
static Display* gSdlHeldDisplay = nullptr;
// The display's key event SDL was given last, if the event before the one
// being taken was one: KeyPress or KeyRelease, 0 for none.
static int gSdlHeldXType = 0;
static unsigned char gSdlHeldXKeycode = 0;

static bool SdlHeld_Down(SDL_Scancode scancode) {
    unsigned char keycode = gSdlHeld[scancode].keycode;
    if (keycode == 0 || gSdlHeldDisplay == nullptr) return false;
    char keys[32];
    XQueryKeymap(gSdlHeldDisplay, keys);
    return (keys[keycode / 8] & (1 << (keycode % 8))) != 0;
}

// A display event: a key's X keycode and, for a key SDL let go of, its
// release, given here (SDL drops it: the key is up for SDL already).
static bool SdlHeld_Display(const SDL_SysWMmsg* msg, PlatInput* in) {
    gSdlHeldXType = 0;
    if (msg == nullptr || msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = msg->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease) return false;
    gSdlHeldDisplay = x.xkey.display;
    gSdlHeldXType = x.type;
    gSdlHeldXKeycode = (unsigned char)x.xkey.keycode;
    SDL_Scancode scancode = gSdlHeldScancode[gSdlHeldXKeycode];
    SdlHeldKey& key = gSdlHeld[scancode];
    if (x.type != KeyRelease || scancode == SDL_SCANCODE_UNKNOWN || !key.letGo) return false;
    key.letGo = false;
    key.given = true;
    *in = PlatInput{};
    in->kind = PLAT_IN_KEY_UP;
    in->vk = key.vk;
    return true;
}

// A key event of SDL, made into input: false when it is dropped.
static bool SdlHeld_Key(const SDL_KeyboardEvent& event, PlatInput* in) {
    SDL_Scancode scancode = event.keysym.scancode;
    SdlHeldKey& key = gSdlHeld[scancode];
    int xType = gSdlHeldXType;
    gSdlHeldXType = 0;
    if (event.type == SDL_KEYDOWN) {
        if (xType == KeyPress) {
            key.keycode = gSdlHeldXKeycode;
            gSdlHeldScancode[gSdlHeldXKeycode] = scancode;
        }
        // Still down at the keyboard since its press: the display's repeat.
        if (key.letGo) in->repeat = 1;
        key.vk = in->vk;
        key.given = false;
        return true;
    }
    if (key.given) return false;
    bool display = xType == KeyRelease && gSdlHeldXKeycode == key.keycode;
    if (!display && SdlHeld_Down(scancode)) {
        key.letGo = true;
        return false;
    }
    key.letGo = false;
    return true;
}

bool PlatSdlHeld_Take(const SDL_Event* event, PlatInput* in, bool taken) {
    if (event->type == SDL_SYSWMEVENT) return SdlHeld_Display(event->syswm.msg, in);
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) {
        gSdlHeldXType = 0;
        return taken;
    }
    bool kept = SdlHeld_Key(event->key, in);
    return taken && kept;
}
