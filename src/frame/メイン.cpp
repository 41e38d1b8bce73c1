// Program entry of the game.
#include "frame/メイン.h"

int main() { return RunProgram(); }
