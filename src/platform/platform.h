// The platform layer: everything the game needs from the machine — the
// window and its frames, drawing, text, pictures, sounds, the keys and the
// mouse, the clock and random numbers, the one-line text input, the
// clipboard, files, the report channel, the working folder with session
// recording and replay, the player's window size, volume and keys, the
// program's own folder, text conversion, the few Windows facilities of the
// partner offer, and whether making a game object is to fail (tests).
//
// Two backends implement this header: sdl/ (the real game) and fake/ (tests).
// The executable picks one at link time. The game never includes SDL.
//
// Conventions every operation keeps:
//  - failure is -1 (or false) where the game expects the platform to fail;
//    handles are ints, -1 = none;
//  - colours are 0xRRGGBB; the back buffer is 960 x 720 at 16 bits (RGB565);
//  - texts and paths arrive in Shift-JIS (code page 932); paths are turned
//    into the filesystem's UTF-8 names inside the layer;
//  - boxes and screen rectangles include (x1, y1) and exclude (x2, y2).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

// A used-up disk quota, told apart from a full disk wherever the game runs:
// Windows's C library has no number for it, so its platform files give this
// one for ERROR_DISK_QUOTA_EXCEEDED.
#ifndef EDQUOT
#define EDQUOT 200
#endif

namespace platform {

// ---- window and frame ------------------------------------------------------
void SetLogFileEnabled(bool enabled);
void SetWindowed(bool windowed);
int SetScreenMode(int width, int height, int colorBits, int refreshRate);
void SetWindowTitle(const char* title);
void SetRunWhileInactive(bool run);
int Init();              // -1 on failure
int SelectBackBuffer();  // -1 on failure
int Flip();              // shows the back buffer, paced to 60 Hz
int ProcessMessages();   // -1 once the window has been closed
int ClearScreen();       // -1 on failure
int Shutdown();          // -1 on failure

// ---- shapes -----------------------------------------------------------------
int DrawBox(int x1, int y1, int x2, int y2, int color, bool filled);
int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color, bool filled);
int DrawLine(int x1, int y1, int x2, int y2, int color, int thickness);
// Alpha blending of everything drawn afterwards: alpha 0..255, or off.
int SetAlphaBlend(int alpha);
int ResetBlend();

// ---- text -------------------------------------------------------------------
enum FontType {
    kFontNormal,
    kFontEdge,
    kFontAntialiasing,
    kFontAntialiasing4x4,
    kFontAntialiasing8x8,
    kFontAntialiasingEdge4x4,
    kFontAntialiasingEdge8x8,
};
// Default font (a Japanese gothic at 16 px). A line feed starts a new line.
int DrawText(int x, int y, const char* text, int color, int edgeColor);
int DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor);
// A font holds its face open (some hundred kilobytes): at most kMaxFonts at
// once, -1 beyond.
constexpr int kMaxFonts = 64;
int CreateFont(const char* face, int size, int thickness, FontType type);  // handle or -1
// Byte length (1 or 2) of the character at the start of text under code page 932.
int CharByteCount(const char* text);

// ---- pictures -----------------------------------------------------------------
// A PNG or BMP file; -1 (errno EFBIG) when its header declares a side longer
// than 2048 pixels, checked before it is decoded.
int LoadPicture(const char* path);  // handle or -1
int DrawPicture(int x, int y, int picture, bool transparent);
int FreePicture(int picture);
int GetPictureSize(int picture, int* width, int* height);
// Saves the back-buffer rectangle (x1, y1)-(x2, y2) as a 24-bit BMP file.
int SaveScreenBmp(int x1, int y1, int x2, int y2, const char* path);

// ---- sounds -------------------------------------------------------------------
int LoadSound(const char* path, int voices);  // handle or -1
int PlaySound(int sound);                     // from the start, returns at once
int IsSoundPlaying(int sound);                // 1, 0, or -1
int StopSound(int sound);
int FreeSound(int sound);

// ---- input --------------------------------------------------------------------
// The keyboard (and a gamepad) as joypad-1 bits.
enum PadBit {
    kPadDown = 0x01,
    kPadLeft = 0x02,
    kPadRight = 0x04,
    kPadUp = 0x08,
    kPadZ = 0x10,
    kPadX = 0x20,
    kPadC = 0x40,
    kPadA = 0x80,
    kPadS = 0x100,
    kPadD = 0x200,
};
int GetPad();
// Enter and Esc, which no pad bit holds: a screen may take them beside its
// keys. Never bound elsewhere; the text input reads its own.
enum MenuKey { kMenuEnter = 0x01, kMenuEscape = 0x02 };
int GetMenuKeys();  // the MenuKey bits held, a tap since the last poll included

enum MouseButton { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4 };
enum MouseAction { kMousePress = 0, kMouseRelease = 1 };
// Takes the oldest entry of the mouse button log: 0 when one was taken,
// -1 when the log is empty.
int TakeMouseLog(int* button, int* x, int* y, int* action);
int GetPointer(int* x, int* y);
int MovePointer(int x, int y);

// ---- clock and random numbers ------------------------------------------------------
int GetMilliseconds();   // monotonic
int GetRandom(int max);  // uniform in 0 .. max inclusive

// ---- one-line text input -------------------------------------------------------
enum InputResult { kInputEntered = 1, kInputCancelled = 2 };
// Blocks until Enter or Esc: kInputEntered with the text in out (at most
// maxBytes bytes, never splitting a double-byte character), kInputCancelled,
// or -1 on failure. Closing the window cancels.
int InputLine(int x, int y, int maxBytes, char* out, bool cancelAllowed);

// ---- clipboard ------------------------------------------------------------------------------
// The clipboard's text in Shift-JIS (a space where Shift-JIS has no such
// space, '?' for any other character it cannot hold): 0, -1 when the
// clipboard holds no text, or kClipboardTooLong (and no text) when it holds
// more than kClipboardLimit bytes of it. A session recording holds the same
// texts, so the one limit serves both.
constexpr std::size_t kClipboardLimit = 65536;
constexpr int kClipboardTooLong = 1;
int GetClipboardText(std::string* text);
int SetClipboardText(const char* text);  // Shift-JIS; -1 on failure

// ---- command line: the working folder, session recording and replay ---------------------
// Paths here are as the command line gives them: the filesystem's own bytes,
// not Shift-JIS (on Windows, UTF-8). Everything but EnterFolder is called
// before Init and FinishSession after Shutdown.
//
// The program's arguments, asked first thing: argv as it is on Linux; on
// Windows the wide command line in UTF-8, with the console of the command
// prompt that started the game (if any) taken for its output.
std::vector<std::string> StartProgram(int argc, const char* const* argv);
// Plays in the folder named on the command line. On Windows, where the
// game's own folder stands for the launcher, the shipped files it lacks are
// copied in first. -1 with the reason in error.
int EnterFolder(const char* nativePath, std::string& error);
// Where to play when the command line names no folder: on Linux the folder
// the game was started in (the launcher chose it); on Windows the program's
// own folder, a portable game, unless its data/ cannot be written: then
// %LOCALAPPDATA%\solarit, filled from the shipped files at the first start.
int EnterDefaultFolder(std::string& error);
// Records everything the game takes from outside into a new file
// (docs/recording.md); the comment goes into its header. false with the
// reason in error when the file cannot be written.
bool StartRecording(const char* nativePath, const std::string& comment, std::string& error);
// Feeds the game from a recording instead. headless: no window to show
// (SDL's dummy drivers) and no frame pacing. false with the reason in error
// when the recording cannot be read, is damaged (*versionMismatch false) or
// is of another format version (true).
bool StartReplay(const char* nativePath, bool headless, std::string& error, bool* versionMismatch);
// 0 when no session ran, or the recording was written, or the replay ran to
// the recording's end; -1 otherwise, with the reason in error.
int FinishSession(std::string& error);
// A result the game works out beside the frames (a solver's answer), as
// text: true when the game takes it in this frame. Live, it is taken once
// ready. A recording writes each taken text down in its frame; a replay takes
// the recorded text (put in text) in the recorded frame, ready or not, and in
// no other. A recording that holds no results is replayed live.
bool TakeResult(bool ready, std::string& text);

// ---- report channel --------------------------------------------------------------
// A report line (Shift-JIS) goes to the system's log: on Linux the journal,
// through syslog(3) as "solarit", facility user, priority debug, in UTF-8.
// With verbose reports it is copied to standard error as well.
void Report(const char* line);
void SetVerboseReports(bool verbose);
// Why the game could not start, in one plain sentence for the player (the
// filesystem's own bytes, as the command line's paths): on standard error
// whatever the verbosity, and in the system's log above the reports.
void ExplainFailure(const std::string& sentence);

// ---- files (Shift-JIS paths) -----------------------------------------------------
// Failures leave the reason in errno. A file opened to read ("r", "rb") must
// be a regular file no larger than the cap of its kind (the table in
// platform/common/file_limits.h): a folder fails with EISDIR, a pipe, a
// device or any other special file with ENXIO (it is never waited on), a
// larger file with EFBIG. Pictures, sounds and copies keep the same rule.
std::FILE* OpenFile(const char* path, const char* mode);
// Writes count bytes; returns the number of whole blocks written (1 or 0).
std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count);
// Flushes the file to the disk; -1 on failure.
int SyncFile(std::FILE* file);
int CloseFile(std::FILE* file);
int RemoveFile(const char* path);
int RenameFile(const char* from, const char* to);  // replaces to
int CopyFile(const char* from, const char* to);    // fails if to exists
bool FileExists(const char* path);
int MakeDirectory(const char* path);
// The most the game reads of a file of this name: the cap of its kind.
long long FileCap(const char* path);
// Flushes a folder's own entries (files created, renamed or removed in it)
// to the disk; -1 on failure.
int SyncFolder(const char* path);
// The names of the files in a folder (everything but folders), in no
// particular order; -1 when the folder cannot be read.
int ListFiles(const char* folder, std::vector<std::string>* names);

// ---- Windows facilities of the partner offer ---------------------------------------------
bool IsWindowsVersion(int major, int minor);
bool CanReadClassesRootKey(const char* key);
bool CanOpenCurrentUserKey(const char* key);
// Returns the shell's result number: above 32 = started.
int ShellOpen(const char* verb, const char* file, const char* parameters, int showCommand);

// ---- the player's settings: window size, effect volume, key bindings ----------------------
// The game always draws 960 x 720; the window shows that picture at the
// largest size that fits with its 4:3 shape kept, bars around it, and the
// mouse reaches the game in those 960 x 720 coordinates (a point on a bar
// lies outside the picture: below 0 or at 960 / 720 and beyond).
enum WindowSize { kWindowNormal = 0, kWindowOneAndHalf = 1, kWindowDouble = 2, kWindowFullScreen = 3 };
// Before Init: the size the window opens at. After: applied at once. -1 for
// a size not in WindowSize.
int SetWindowSize(int size);
// The size in force: F11 and Alt+Enter switch full screen on and off.
int GetWindowSize();
// Whether a window of this size, its borders included, fits the usable
// desktop (full screen always does). A size that does not fit never opens:
// the window takes the largest one that does.
bool WindowSizeFits(int size);
// Effect volume 0 (silent) .. 10 (full, the default); -1 out of range.
int SetSoundVolume(int level);
int GetSoundVolume();

// Keyboard keys are USB HID usage numbers, the physical key whatever the
// layout (4 = A, 29 = Z, 79 → 80 ← 81 ↓ 82 ↑). Every pad bit has one key of
// its own; by default the key of the bit's name. F11, Enter, Esc, Backspace
// and Alt belong to full screen and the text input: they cannot be bound.
constexpr int kPadBitCount = 10;    // kPadDown .. kPadD
int DefaultKeyBinding(int padBit);  // -1 when padBit is not one PadBit
int GetKeyBinding(int padBit);      // -1 likewise
bool IsBindableKey(int key);
// The keys of all pad bits in bit order (↓ ← → ↑ Z X C A S D): -1, and
// nothing changes, unless every key can be bound and no two are the same.
int SetKeyBindings(const int* keys, int count);
void ResetKeyBindings();
int PadBitOfKey(int key);  // the bit bound to key, 0 when none
// The key's name as a keyboard labels it ("Q", "Space", "Keypad 8"), at
// most size - 1 bytes of ASCII; -1 for a key without a name.
int GetKeyName(int key, char* out, int size);
// While capturing, keyboard keys set no pad bit: each key pressed is kept,
// oldest first, for TakeCapturedKey (0 when one was taken, -1 when none).
int BeginKeyCapture();
int EndKeyCapture();
int TakeCapturedKey(int* key);

// ---- memory ---------------------------------------------------------------------------------
// Whether creating the single instance of this class is to fail, as when
// memory runs out. Asked only when an instance is about to be created: the
// real backend always answers no, the test backend when a test arms it.
bool InstanceCreationFails(const std::type_info& type);

// ---- the program ------------------------------------------------------------------------------
// The folder of the running program's file, as the file system names it (not
// Shift-JIS): where it finds what it ships beside itself. Empty when unknown.
std::string ProgramFolder();

// ---- message catalogues (base/Translation) ------------------------------------------------
// The languages of the user's desktop, most wanted first, as a gettext
// language list ("en_US:ja_JP"), asked when no locale variable names one:
// Windows' display languages; empty on Linux, where the locale variables
// speak for the desktop.
std::string DesktopLanguages();
// Opens the catalogue of domain in the first of folders that exists, for the
// first of languages (a gettext list: "en_US.UTF-8:fr"; a language with a
// country falls back on the language alone) that it holds under
// <language>/LC_MESSAGES/. false, with none open, when there is none.
bool OpenCatalogue(const std::vector<std::string>& folders, const char* domain, const std::string& languages);
// The open catalogue's translation of a UTF-8 text (a context goes before it,
// joined by the byte 0x04), in Shift-JIS: false when it has none.
bool LookUpCatalogue(const char* utf8Text, std::string* sjis);
// The same for a text that counts something: its translation in the plural
// form the count takes in the catalogue's language.
bool LookUpCatalogue(const char* utf8Text, unsigned long count, std::string* sjis);
void CloseCatalogue();

// ---- text conversion (used inside the layer and by tests) ---------------------------------
std::string ToUtf8(const std::string& sjis);
std::string ToSjis(const std::string& utf8);

}  // namespace platform
