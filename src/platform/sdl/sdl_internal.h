// Inside the SDL backend: the state its files share. The game never includes
// this header (nor SDL); it sees only platform/platform.h.
//
// How a frame works here: drawing calls are recorded as operations, not drawn
// at once. Flip compares the frame's operations with the previous frame's;
// when they are the same (and the frame starts with a clear), the picture on
// screen is already right, so nothing is rasterised or presented again. Any
// call that needs the back buffer as it stands (saving a rectangle, the text
// input, freeing a picture still to be drawn) rasterises the pending
// operations first, so the result is always that of drawing at once.
//
// Environment: SOLARIT_NO_VSYNC=1, read at Init, switches the 60 Hz pacing of
// Flip off (benchmarks). SDL's own variables (SDL_VIDEODRIVER,
// SDL_AUDIODRIVER, SDL_RENDER_DRIVER) are honoured as usual.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <list>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::sdl {

enum class OpKind : std::uint8_t { kClear, kBox, kTriangle, kLine, kText, kPicture };

// One recorded drawing operation. Every field takes part in the comparison,
// so two frames compare equal only when they would draw the same pixels
// (handles are never reused, so a handle always means the same font/picture).
struct Op {
    OpKind kind = OpKind::kClear;
    bool flag = false;  // box/triangle filled, picture transparent, text edged
    int alpha = 255;    // 255 = blending off
    int color = 0;
    int edgeColor = 0;
    int handle = 0;  // font (-1 = default font) or picture
    int v[6] = {};   // coordinates; a line's thickness in v[4]
    std::string text;
    bool operator==(const Op&) const = default;
};

struct Font {
    TTF_Font* ttf = nullptr;
    bool edge = false;
    bool antialias = false;
};

// Where an ARGB8888 surface is not fully transparent, as runs [x1, x2) of
// row y: blending skips the empty rest (most of a text or a line picture).
struct InkRun {
    int y, x1, x2;
};
using Ink = std::vector<InkRun>;

struct Picture {
    SDL_Surface* surface = nullptr;  // ARGB8888 with alpha, or RGB565 keyed on black
    bool hasAlpha = false;
    Ink ink;  // with alpha only
};

struct Sound {
    Mix_Chunk* chunk = nullptr;  // null while audio is silent
    int firstChannel = 0;
    int voices = 0;
    std::vector<std::uint64_t> startedAt;  // per voice, to pick the oldest
};

struct MouseEntry {
    int button, x, y, action;
};

// Rendered texts by (font, colours, bytes), least recently used first out.
struct TextCacheEntry {
    std::string key;
    SDL_Surface* surface;
    std::size_t bytes;
    Ink ink;
};

struct Settings {
    int width = 960;
    int height = 720;
    std::string titleUtf8;
    int windowSize = 0;                           // a platform::WindowSize
    int windowedSize = 0;                         // ... the last one that is not full screen
    int restoreWidth = 960, restoreHeight = 720;  // the window full screen replaced
    int volume = 10;                              // 0 .. 10
};

struct Backend {
    bool initialised = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Surface* backBuffer = nullptr;               // RGB565, what the game draws into
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;  // the texture's, set where it is scaled

    // Frame record (slots are reused so a steady frame allocates nothing).
    std::vector<Op> ops, previousOps;
    std::size_t opCount = 0, previousCount = 0;
    std::size_t rasterised = 0;                    // ops of this frame already in the back buffer
    bool bufferTouched = true;                     // the back buffer holds something no record explains
    bool needPresent = true;                       // the window must be shown again (changed or exposed)
    bool presentAll = true;                        // ... all of it, not only the rows that changed
    bool keepsPicture = false;                     // the renderer keeps the window's picture between presents
    std::vector<std::uint16_t> shown;              // the back buffer as last put into the texture
    std::vector<std::pair<int, int>> changedRows;  // runs [first, end) put in since the last present
    long rasterisedFrames = 0;
    int blendAlpha = 255;

    // Pacing.
    bool pacing = true;
    std::int64_t nextFlipNs = 0;
    std::int64_t startNs = 0;

    // Input.
    bool closed = false;
    int padsHeld = 0;
    int latched = 0;                    // pressed since the last poll
    int menuHeld = 0, menuLatched = 0;  // Enter and Esc as MenuKey bits, replayed or pressed since the last poll
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::deque<MouseEntry> mouseLog;
    int pointerX = 0, pointerY = 0;  // in picture coordinates
    bool capturing = false;          // keyboard keys go to capturedKeys, not to the pad bits
    std::deque<int> capturedKeys;
    std::vector<bool> keysDown;  // by scancode, while the keyboard holds them

    // Resources.
    int nextHandle = 1;
    TTF_Font* defaultFont = nullptr;
    std::map<int, Font> fonts;
    // Font files read once each, kept for as long as a font reads from them.
    std::map<std::string, std::string> fontFiles;
    std::map<int, Picture> pictures;
    std::map<int, Sound> sounds;
    std::list<TextCacheEntry> textCache;
    std::unordered_map<std::string, std::list<TextCacheEntry>::iterator> textIndex;
    std::size_t textCacheBytes = 0;

    // Audio.
    bool audioOpen = false;
    std::vector<bool> channelUsed;
    std::uint64_t playSerial = 0;

    std::vector<pid_t> children;
    std::mt19937 rng;
};

inline Backend& B() {
    static Backend backend;
    return backend;
}
Settings& S();
std::int64_t NowNs();
void ResetBackend();      // back to the state before Init, settings kept
void UploadBackBuffer();  // the back buffer into the texture shown

// ---- display (sdl_display.cpp) ----------------------------------------------
// Window points (SDL's window coordinates) and picture points, both ways.
void WindowToPicture(int x, int y, int* px, int* py);
void PictureToWindow(int px, int py, int* x, int* y);
// The size and flags the window is created with, and the renderer for it.
void OpeningWindow(int* width, int* height, Uint32* flags);
void ChooseRenderer();
// Once the window system tells the borders: a window too large with them shrinks.
void FitOpenedWindow();
// F11 and Alt+Enter switch full screen; true when the event was one of them.
bool HandleDisplayKey(const SDL_Event& event);
void Present();  // shows the texture now

// ---- frame record (sdl_draw.cpp) ------------------------------------------
Op& NewOp(OpKind kind);
void Flush();  // rasterises the pending operations
void ClearFrameRecord();
void Rasterise(const Op& op);

// Raster primitives on the back buffer (clipped; alpha 255 = opaque).
void FillRect(int x1, int y1, int x2, int y2, int color, int alpha);
void FillConvex(const double* xs, const double* ys, int n, int color, int alpha);
void DrawThinLine(int x1, int y1, int x2, int y2, int color, int alpha);
void BlitSurface(SDL_Surface* surface, int x, int y);  // with the surface's own blend settings
Ink FindInk(const SDL_Surface* argb);
// An ARGB8888 surface over the back buffer by its own alpha times alphaMod/255.
void BlendArgb(const SDL_Surface* argb, const Ink& ink, int x, int y, int alphaMod);
std::uint16_t To565(int color);
void RasteriseText(const Op& op);
void RasterisePicture(const Op& op);

// ---- text (sdl_text.cpp) ----------------------------------------------------
bool OpenDefaultFont();
void CloseFonts();
// The rendered text (owned by the cache), or null on failure.
const TextCacheEntry* RenderedText(int font, const std::string& sjis, int color, bool edge, int edgeColor);
int TextWidth(const std::string& sjis);  // in the default font
int DefaultLineHeight();

// ---- pictures and sounds ----------------------------------------------------------
void FreePictures();
void OpenAudio();
void CloseAudio();
// Test hook: when false, a failed audio device is not replaced by SDL's dummy one.
void SetAudioFallback(bool allowed);

// ---- input (sdl_input.cpp) ------------------------------------------------------
// Window, mouse and gamepad events common to the frame loop and the text input;
// true when the event was one of them.
bool HandleCommonEvent(const SDL_Event& event);
void HandleKeyEvent(const SDL_Event& event);
// The pad bits of the keys held now, through the key bindings.
int KeyBitsHeld();
// Enter and Esc as MenuKey bits, held on the keyboard.
int MenuKeysHeld();
// A recording keeps them in the pad's word, above the pad bits.
constexpr int kRecordedMenuShift = 12;
void CloseControllers();

// ---- reports (sdl_report.cpp; the system's log: one file per system) ----------------
// A line from the backend itself (SDL's own errors), already in UTF-8.
void ReportUtf8(const std::string& line);
// Writes a line of UTF-8 (no line break) into the system's log: a report, or
// with notice a sentence on why the game stopped, which ranks above them.
// Linux: sdl_report_linux.cpp; Windows: win/sdl/win_report.cpp.
void WriteSystemLog(const std::string& line, bool notice);

// ---- children (sdl_windows_facilities.cpp) --------------------------------------
void ReapChildren();

// ---- the system (sdl_system.cpp on Linux, win/ on Windows) ------------------------------
// Opens a file the command line names (a native path); null with the reason in error.
std::FILE* OpenNativeFile(const char* nativePath, const char* mode, std::string& error);
// A native path made absolute against the working folder (the game may change
// its folder before a recording is placed).
bool AbsoluteNativePath(const char* nativePath, std::string& absolute, std::string& error);
// Gives a native file another name, replacing a file there; false with why.
bool ReplaceNativeFile(const std::string& from, const std::string& to, std::string& why);
void RemoveNativeFile(const std::string& nativePath);
// A crash that ends the game renames from to to first, while RenameOnCrash is
// on: a recording cut short still takes its file's place. The crash handler
// keeps the names in buffers of its own, kMaxCrashPath bytes at most.
constexpr std::size_t kMaxCrashPath = 4095;
void WatchCrashes(const std::string& from, const std::string& to);
void RenameOnCrash(bool on);
void StopWatchingCrashes();
// The font file of a face (a UTF-8 name; empty for the default Japanese
// gothic) and its index in the file; false when no font will do.
bool FindFontFile(const std::string& face, std::string* path, int* index);

// ---- session recording and replay (sdl_session.cpp) -------------------------------
// Appends to the mouse button log (and moves the pointer there), as a button
// event does.
void LogMouse(int button, int x, int y, int action);
// Hooks of the frame, the input and the clock; each does nothing in a live
// session (no --record or --replay).
bool SessionReplaying();
void StartSessionAtInit();  // end of Init: the seed, the pacing, the pointer
int ReplayMessages();       // message processing while replaying
void RecordMessages();      // end of message processing
void RecordMouse(int button, int x, int y, int action);
void RecordCapturedKey(int key);
void RecordPointerMove(int x, int y);
// true while replaying, with the recorded answer in result and out.
bool ReplayInputLine(int maxBytes, char* out, int& result);
void RecordInputLine(int result, const char* text);
bool SessionClock(int& milliseconds);  // true with the session's clock
bool ReplayPaste(std::string* text, int& result);
void RecordPaste(int result, const std::string& text);
bool ReplayCopy(int& result);
void RecordCopy(int result);

}  // namespace platform::sdl
