// The blocking one-line text input: its own event loop over the frame as it
// was when called, with the line, the input method's composition and a caret.
#include <algorithm>
#include <cstring>

#include "platform/common/typed_text.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {

using detail::LineEditor;

constexpr int kInkColor = 0xFFFFFF;
// Half a second: the caret shows during even half-seconds since the input began.
constexpr std::int64_t kBlinkNs = 500000000;

void DrawInk(const std::string& sjis, int x, int y) {
    if (sjis.empty()) return;
    // -1 is the default font, in white with no edge.
    const TextCacheEntry* text = RenderedText(-1, sjis, kInkColor, false, 0);
    if (text != nullptr) BlendArgb(text->surface, text->ink, x, y, 255);
}

void Paint(SDL_Surface* frame, int x, int y, const LineEditor& editor, bool caret) {
    Backend& b = B();
    // With blending off, the saved frame replaces the back buffer outright, erasing the previous
    // paint's line and caret.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(frame, nullptr, b.backBuffer, nullptr);
    int height = DefaultLineHeight();
    DrawInk(editor.text, x, y);
    int composeX = x + TextWidth(editor.text);
    DrawInk(editor.composition, composeX, y);
    int caretX = composeX + TextWidth(editor.composition);
    // A one-pixel underline beneath the composition marks text the input method has not committed.
    if (!editor.composition.empty()) FillRect(composeX, y + height, caretX, y + height + 1, kInkColor, 255);
    if (caret) FillRect(caretX, y, caretX + 2, y + height, kInkColor, 255);
    // Painted and shown at once, outside the frame record that Flip keeps.
    UploadBackBuffer();
    Present();
}

// 0 while the input goes on, else its result.
int HandleInputEvent(const SDL_Event& event, LineEditor& editor, bool cancelAllowed, bool* dirty) {
    // Window, quit and display events are handled as in the game; a closed window cancels, and a
    // pending present forces a repaint.
    if (HandleCommonEvent(event) || HandleDisplayKey(event)) {
        if (B().closed) return kInputCancelled;
        *dirty = *dirty || B().needPresent;
        return 0;
    }
    switch (event.type) {
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so its preview is cleared before the text is
            // appended.
            editor.composition.clear();
            editor.Append(event.text.text);
            *dirty = true;
            break;
        case SDL_TEXTEDITING:
            editor.composition = ToSjis(event.edit.text);
            *dirty = true;
            break;
        case SDL_KEYUP:
            HandleKeyEvent(event);  // keys let go while typing are let go for the game too
            break;
        case SDL_KEYDOWN:
            if (!editor.composition.empty()) break;  // the input method owns the keys while composing
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    editor.Backspace();
                    *dirty = true;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    return kInputEntered;
                case SDLK_ESCAPE:
                    if (cancelAllowed) return kInputCancelled;
                    break;
            }
            break;
    }
    return 0;
}

int RunInput(SDL_Surface* frame, int x, int y, LineEditor& editor, bool cancelAllowed) {
    std::int64_t start = NowNs();
    bool dirty = true, caretShown = false;
    for (;;) {
        // The caret comes from elapsed time; painting happens only when it toggles or the line
        // changed.
        bool caret = ((NowNs() - start) / kBlinkNs) % 2 == 0;
        if (dirty || caret != caretShown) {
            Paint(frame, x, y, editor, caret);
            caretShown = caret;
            dirty = false;
        }
        SDL_Event event;
        // The 100 ms timeout lets the caret blink with no events; after one arrives, every queued
        // event is handled before the next paint.
        if (!SDL_WaitEventTimeout(&event, 100)) continue;
        do {
            int result = HandleInputEvent(event, editor, cancelAllowed, &dirty);
            if (result != 0) return result;
        } while (SDL_PollEvent(&event));
    }
}

}  // namespace

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int InputLine(int x, int y, int maxBytes, char* out, bool cancelAllowed) {
    Backend& b = B();
    if (!b.initialised || out == nullptr || maxBytes < 0) return -1;
    out[0] = '\0';
    if (b.closed) return kInputCancelled;
    if (int replayed; ReplayInputLine(maxBytes, out, replayed)) return replayed;
    // Pending drawing is rasterised first so the copied frame is the current picture.
    Flush();
    SDL_Surface* frame = SDL_ConvertSurface(b.backBuffer, b.backBuffer->format, 0);
    if (frame == nullptr) return -1;
    int windowX, windowY;
    // The input method wants window coordinates for its candidate list, not picture ones.
    PictureToWindow(x, y, &windowX, &windowY);
    SDL_Rect area{windowX, windowY, 1, DefaultLineHeight()};
    SDL_SetTextInputRect(&area);  // where the input method puts its candidates
    SDL_StartTextInput();
    LineEditor editor{maxBytes, "", ""};
    int result = RunInput(frame, x, y, editor, cancelAllowed);
    SDL_StopTextInput();
    // The game goes on drawing this frame over the frame as it was.
    SDL_BlitSurface(frame, nullptr, b.backBuffer, nullptr);
    SDL_FreeSurface(frame);
    // Marks the buffer as changed so the next Flip does not skip it as an unchanged frame.
    b.bufferTouched = true;
    if (result == kInputEntered) {
        // out is filled only on enter; on cancel it stays the empty string set above.
        std::memcpy(out, editor.text.data(), editor.text.size());
        out[editor.text.size()] = '\0';
    }
    RecordInputLine(result, out);
    return result;
}

}  // namespace platform
