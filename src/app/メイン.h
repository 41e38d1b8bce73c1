// The program: platform set-up, the frame loop and shutdown.
#pragma once

// Returns 0 after an orderly end, -1 when the platform could not be set up
// or shut down, or the game root could not start.
int RunProgram();
