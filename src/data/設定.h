// The player's settings, kept in data/設定.ini: the window size, the effect
// volume, the colour table, the symbols on the stickers and the keys behind
// the pad bits. Without the file the defaults apply, and they are the game as
// it has always been. Entries the game does not know are kept as they are.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/シングルトン.h"
#include "platform/platform.h"

class 設定 : public シングルトン<設定> {
public:
    enum Palette { kStandardPalette = 0, kColorBlindPalette = 1 };
    // The language of the game's texts: the environment's unless the player chose.
    // How a turn shows: at once, or turning over a few frames.
    enum TurnAnimation { kNoAnimation = 0, kFastAnimation = 1, kNormalAnimation = 2, kTurnAnimationCount = 3 };
    enum Language { kEnvironmentLanguage = 0, kEnglish = 1, kJapanese = 2, kLanguageCount = 3 };

    設定();

    // Reads the file, its lines ended by CR LF or LF alike. Never fails: a
    // missing file leaves the defaults; whatever a damaged one cannot say
    // keeps its default, reported in one line; one that cannot be read at all
    // is moved aside (as 設定.ini.unreadable-<n>) before a save could replace
    // it. A key two actions hold stays with the first; each later one falls
    // back to its default key, reported in one more line.
    void Load();
    // Writes the file through the crash-safe save.
    bool Save() const;
    // Hands the window size, the volume and the keys to the platform.
    void Apply() const;
    void ResetKeys();
    // The colour table the palette names.
    const char* ColorTablePath() const;
    // A shipped picture, or folder of pictures, in the chosen colours and
    // symbols: "data/image/クリアイメージLV1.png" becomes
    // "data/image/クリアイメージLV1_見分けやすい_記号.png", the standard look
    // keeps its name.
    std::string PictureSetPath(const char* standardPath) const;
    // The chosen language as the translations name it ("en", "ja"); empty
    // for the environment's.
    const char* LanguageName() const;
    // The frames a turn takes to show (0: at once).
    int TurnFrames() const;

    // How the game names a key (Shift-JIS): a letter or digit full-width,
    // an arrow key as its arrow, any other key by its name ("Space").
    static std::string KeyLabel(int key);
    // The key bound to a pad bit now, and the one of the bit's own name.
    static std::string BoundKeyLabel(int padBit);
    static std::string DefaultKeyLabel(int padBit);

    int iWindowSize = platform::kWindowNormal;
    int iVolume = 10;
    int iPalette = kStandardPalette;
    bool bSymbols = false;
    bool bNotices = true;                    // a short notice after save, load and shuffle; written only when off
    int iLanguage = kEnvironmentLanguage;    // written only once chosen: the file stays as it was
    int iTurnAnimation = kNoAnimation;       // written only once chosen, as the language
    bool bTurnOnNet = false;                 // strokes and clicks on the net turn it; written only once chosen
    int aKeys[platform::kPadBitCount] = {};  // key numbers in pad-bit order
    // Entries of keys the game does not know: key and values as written.
    std::vector<std::pair<std::string, std::string>> aOtherEntries;
};
