// The program: platform set-up, the frame loop and shutdown.
#pragma once

#include <string>

// What kept the program from starting.
enum class StartFailure {
    kNone,
    kPlatform,  // the window, its renderer or the default font
    kGame,      // the game root: a file it needs is missing or damaged
};

// Returns 0 after an orderly end, -1 when the platform could not be set up
// or shut down, or the game root could not start; failure, when given, says
// which of them kept it from starting.
int RunProgram(StartFailure* failure = nullptr);

// The language the command line chose ("en", "ja"; empty: none). It stands
// over the settings' choice, which stands over the environment's.
void ChooseLanguage(const std::string& language);

// Starts showing the texts in the chosen language (see ChooseLanguage; the
// settings' choice is given), with the catalogues beside the program in a
// build tree, else in the installed tree's locale folder. False when the
// game stays in Japanese. RunProgram starts it once the settings are read.
bool StartTranslation(const std::string& settingsLanguage = "");
