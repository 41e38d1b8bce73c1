// The program: platform set-up, the frame loop and shutdown.
#pragma once

// What kept the program from starting.
enum class StartFailure {
    kNone,
    kPlatform,  // the window, its renderer or the default font
    kGame,      // the game root: a file it needs is missing or damaged
};

// Returns 0 after an orderly end (the window closed), -1 when the platform
// could not be set up or shut down, the game root could not start, or a
// failure ended the game; failure, when given, says which of them kept it
// from starting.
int RunProgram(StartFailure* failure = nullptr);
