// Test backend control: a test scripts the input of the fake platform and
// reads back what the game did with it. Nothing here exists in the real game.
//
// Texts in the logs are UTF-8 (converted from the game's Shift-JIS), so a
// transcript reads naturally in a test and in a diff.
#pragma once

#include <cerrno>
#include <string>
#include <typeinfo>
#include <vector>

namespace fake {

// Back to a fresh platform: empty logs and scripts, clock 0, seeded random
// numbers, no failures armed, window open (as after Init; Shutdown closes it,
// and then input answers as in the real game before Init).
void Reset();

// ---- frames and the clock ---------------------------------------------------
int FrameCount();  // flips since Reset
int NowMilliseconds();
void AdvanceClock(int milliseconds);
void SetClock(int milliseconds);
void CloseWindow();  // the next ProcessMessages returns -1
void CloseWindowAfterFrames(int frames);
// The desktop a window may take, and the window's borders; until set, any
// size fits.
void SetUsableDesktop(int width, int height, int borderWidth = 0, int borderHeight = 0);

// ---- keys ---------------------------------------------------------------------
void SetKeys(int bits);                                         // held until changed
void ScriptKeysPerFrame(const std::vector<int>& bitsPerFrame);  // one per flip
void ScriptKeysPerPoll(const std::vector<int>& bitsPerPoll);    // one per GetPad
int PollCount();
void SetMenuKeys(int bits);  // platform::MenuKey bits, held until changed

// A keyboard key by number (USB HID usage), pressed and let go before the
// next poll: kept for TakeCapturedKey while the game captures keys, else
// its bound pad bit reads as down at the next GetPad.
bool IsCapturingKeys();
void PressKeyboardKey(int key);

// ---- mouse --------------------------------------------------------------------
// Appends to the log; past 256 unread entries the oldest goes.
void PushMouse(int button, int x, int y, int action);
void Press(int button, int x, int y);
void Release(int button, int x, int y);
void Click(int button, int x, int y);  // press and release
int MouseLogSize();
void SetPointer(int x, int y);
struct Point {
    int x, y;
};
const std::vector<Point>& PointerMoves();

// ---- random numbers and text input ----------------------------------------------
void ScriptRandom(const std::vector<int>& values);  // returned first, in order
void SeedRandom(unsigned seed);
// The text input takes keystrokes in order, one InputLine after another, and
// reads them as the real game's line does; when they run out, it is
// cancelled.
enum TextKey { kTextEnter, kTextEscape, kTextBackspace };
void TypeText(const std::string& utf8Text);
void PressTextKey(TextKey key);
void ScriptTextInput(const std::string& utf8Text);  // typed, then Enter
void ScriptTextInputCancel();                       // Esc
struct TextInputCall {
    int x, y, maxBytes;
    bool cancelAllowed;
};
const std::vector<TextInputCall>& TextInputCalls();

// ---- clipboard (fake_clipboard.cpp) ------------------------------------------------------
// What the game reads from now on, as the real game reads a copied text.
void SetClipboard(const std::string& utf8Text);
void EmptyClipboard();  // holds no text (as after Reset)
bool ClipboardHasText();
std::string Clipboard();  // UTF-8, as the game last wrote or a test set it
void FailClipboardWrites(bool fail);
void ResetClipboard();  // part of Reset

// ---- Windows answers --------------------------------------------------------------
void SetWindowsVersion(int major, int minor);  // default: none matches
void SetClassesRootKeyReadable(const std::string& utf8Key);
void SetCurrentUserKeyOpenable(const std::string& utf8Key);
void SetShellResult(int result);  // default 42 (started)
struct ShellCall {
    std::string verb, file, parameters;
    int show;
};
const std::vector<ShellCall>& ShellCalls();
// The languages of the desktop when no locale variable names one (Windows'
// display languages), a gettext list; default none.
void SetDesktopLanguages(const std::string& languages);

// ---- what happened ---------------------------------------------------------------
// Draw calls since the last flip (or ClearDrawLog), one line each, e.g.
//   box 10 5 485 390 #0000FF fill
//   text 20 15 #FFFFFF edge #000000 font -1 "《遊び方》"
const std::vector<std::string>& DrawLog();
const std::vector<std::string>& PreviousFrameLog();  // the frame before the last flip
void ClearDrawLog();
const std::vector<std::string>& Reports();     // report lines, without the line break
const std::vector<std::string>& RawReports();  // the same, exactly the bytes sent (Shift-JIS, line break kept)
void ClearReports();
// The sentences the program gave a player on why it could not start, and
// whether it asked for its reports on standard error.
const std::vector<std::string>& Explanations();
bool VerboseReports();
const std::vector<std::string>& SoundLog();  // "play 3", "stop 3", "load 3 data/x.wav", "free 3"
void ClearSoundLog();
void SetSoundPlaying(int sound, bool playing);  // a sound "ends" when a test says so
const std::vector<std::string>& PictureLog();   // "load 5 data/a.png", "free 5", "save 510 420 940 700 data/b.bmp"
const std::vector<std::string>& FontLog();      // "font 2 IPAGothic 16 3 edge"
const std::vector<std::string>& Everything();   // every log line above, in order

// Text extents as the real backend draws them (its font is monospaced): the
// width in pixels of the widest line of a Shift-JIS text in a font (-1 = the
// default font), and a line's height; -1 for a font never created.
int TextWidth(const std::string& sjis, int font = -1);
int LineHeight(int font = -1);

// Off: draw calls still succeed or fail as scripted but are not written down,
// so a benchmark measures the game rather than the log.
void SetDrawLogging(bool on);

// ---- files in memory ----------------------------------------------------------------
// On: every file operation (open, write, sync, remove, rename, copy, exists,
// folders, pictures and sounds found, BMP saves) works on files held in
// memory, and the disk is neither read nor written. The memory starts empty:
// only the working folder exists. Fuzz targets use it, since the disk work of
// one input costs far more than reading it. Off (the default): the disk.
// Either way every file held in memory is dropped; Reset keeps them.
void UseMemoryFiles(bool on);
void ClearMemoryFiles();  // drops every file and folder held in memory

// ---- failure injection ------------------------------------------------------------
// Makes the n-th next call (1 = the very next) of the named operation fail,
// with errno set to error (a file operation's reason: ENOSPC for a full
// disk, EACCES for a read-only folder, ...).
// Operation names are those of platform.h: "DrawBox", "DrawText", "LoadPicture",
// "OpenFile", "WriteBlock", "RenameFile", "GetPointer", ...
void FailCall(const std::string& operation, int nth = 1, int error = EIO);
void FailAlways(const std::string& operation, int error = EIO);
// Makes the n-th next creation (1 = the very next) of the single instance of
// this class fail, as when memory runs out: its GetInstance yields null.
void FailInstance(const std::type_info& type, int nth = 1);

}  // namespace fake
