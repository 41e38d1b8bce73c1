// The program: platform set-up, the frame loop and shutdown.
#pragma once

// Returns 0 after an orderly end, -1 when the platform could not be set up
// or shut down, or the game root could not start.
int RunProgram();

// Starts showing the texts in the player's language (a choice made by
// translation::ForceLanguage before it stands over the environment's), with
// the catalogues beside the program in a build tree, else in the installed
// tree's locale folder. False when the game stays in Japanese.
bool StartTranslation();
