// Player-visible texts in the player's language. The game's own texts are
// Japanese (Shift-JIS at run time) and stay its source: a GNU gettext
// catalogue, <folder>/<language>/LC_MESSAGES/solarit.mo built from
// po/<language>.po (on Windows the same entries as a .po file), holds their
// translations under their UTF-8 form. With no
// catalogue for the chosen language (a C, POSIX or Japanese locale, or a
// language nobody has translated into) every text stays exactly as it is.
//
// The language is fixed before the game starts: the environment chooses it,
// unless a choice of the player's (ForceLanguage) stands over it. Texts
// looked up are kept, so a frame that draws them again costs a look-up in a
// table; with no translation a look-up costs a test.
#pragma once

#include <string>
#include <vector>

namespace translation {

// The language list the environment asks for, read as gettext reads it:
// LANGUAGE (colon-separated) unless the messages locale (LC_ALL, else
// LC_MESSAGES, else LANG, else the desktop's languages) is C or POSIX, in
// which case nothing; otherwise that locale's name. Empty: no translation.
// read is getenv, or a test's.
std::string EnvironmentLanguages(const char* (*read)(const char* name));

// A language chosen by the player ("en", "ja", or a gettext list) that stands
// over the environment's at the next Start; empty hands the choice back.
void ForceLanguage(const std::string& languages);

// Starts translating into the chosen language with the catalogues of the
// first of folders that exists (platform::OpenCatalogue). False, with every text kept as it is, when
// no language is asked for or none of them has a catalogue. May be called
// again (a new choice); texts composed before keep their language.
bool Start(const std::vector<std::string>& folders);
// Back to no translation, with the locale and environment as they were.
void Stop();
bool Active();

// Every text looked up since Start (Shift-JIS; a context precedes its text,
// joined by the byte 0x04), for the layout checks.
std::vector<std::string> LookedUp();

}  // namespace translation

// The text to show for a game text (Shift-JIS): its translation, or the text
// itself. The translation lives until the next Start or Stop.
const char* Tr(const char* text);
// The same within a context, for texts that are also something else: the
// names of the award macros, say, which a player's own macro may share.
const char* TrContext(const char* context, const char* text);
// A translated printf format, filled in. A translation whose conversions do
// not match the original's is not used (a broken catalogue must not crash).
std::string TrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A printf format whose one conversion is a count ("%d"), in the plural form
// the count takes in the player's language ("1 move", "2 moves"). Japanese
// has one form for every count: the text stays exactly as it is.
std::string TrCount(const char* format, int count);

// Punctuation of the game's Japanese typography (full-width "＝", "（", the
// ideographic space), or its plain ASCII form while a translation is in force.
const char* TrPunctuation(const char* japanese, const char* ascii);

// The language the command line chose ("en", "ja"; empty: none). It stands
// over the settings' choice, which stands over the environment's.
void ChooseLanguage(const std::string& language);

// Starts showing the texts in the chosen language (see ChooseLanguage; the
// settings' choice is given), with the catalogues beside the program in a
// build tree, else in the installed tree's locale folder. False when the
// game stays in Japanese. RunProgram starts it once the settings are read.
bool StartTranslation(const std::string& settingsLanguage = "");

// Marks a text for the catalogue where it is only looked up later (by Tr,
// or by TrContext in the context given).
#define N_(text) text
#define NC_(context, text) text
