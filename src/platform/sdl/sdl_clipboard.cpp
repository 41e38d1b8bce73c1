// The clipboard, as Shift-JIS text. What the game reads from it and whether
// writing it worked are inputs, so a session recording holds them.
#include <SDL_syswm.h>

#include <cstring>
#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include "platform/common/typed_text.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {

// Shift-JIS never takes more bytes than UTF-8 for the same text, nor fewer
// than a quarter: a longer UTF-8 text is too long without converting it.
constexpr std::size_t kUtf8Limit = 4 * kClipboardLimit;

// SDL reads the X clipboard in one piece. A text too large to come that way
// comes in increments (INCR), which SDL does not take: it reads as empty. Asked
// again here, such a text shows its INCR marker instead, which tells a long
// text from none. Other systems hand over the whole text.
bool X11TextTooLarge() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (B().window == nullptr || !SDL_GetWindowWMInfo(B().window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    if (XGetSelectionOwner(display, clipboard) == None) return false;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom property = XInternAtom(display, "SOLARIT_CLIPBOARD", False);
    XConvertSelection(display, clipboard, XInternAtom(display, "UTF8_STRING", False), property, window, CurrentTime);
    XFlush(display);
    bool inPieces = false;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 1000; SDL_Delay(1)) {
        XEvent event;
        if (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (event.xselection.property != None &&
            XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                               &data) == Success) {
            inPieces = type == XInternAtom(display, "INCR", False);
            if (data != nullptr) XFree(data);
        }
        break;
    }
    XDestroyWindow(display, window);
    XFlush(display);
    return inPieces;
#else
    return false;
#endif
}

}  // namespace

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int GetClipboardText(std::string* text) {
    int result = -1;
    if (ReplayPaste(text, result)) return result;
    std::string sjis;
    if (B().initialised) {
        char* utf8 = SDL_GetClipboardText();
        std::size_t length = utf8 != nullptr ? std::strlen(utf8) : 0;
        if (length > kUtf8Limit) {
            result = kClipboardTooLong;
        } else if (length > 0) {
            sjis = ToSjis(detail::PlainSpaces(utf8));
            result = 0;
        } else if (X11TextTooLarge()) {
            result = kClipboardTooLong;
        }
        SDL_free(utf8);
    }
    if (sjis.size() > kClipboardLimit) {
        sjis.clear();
        result = kClipboardTooLong;
    }
    RecordPaste(result, sjis);
    if (text) *text = sjis;
    return result;
}

int SetClipboardText(const char* text) {
    int result = -1;
    if (ReplayCopy(result)) return result;
    if (B().initialised && text != nullptr) result = SDL_SetClipboardText(ToUtf8(text).c_str()) == 0 ? 0 : -1;
    RecordCopy(result);
    return result;
}

}  // namespace platform
