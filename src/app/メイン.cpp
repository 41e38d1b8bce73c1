// Program entry of the game.
#include "app/コマンドライン.h"

int main(int argc, char** argv) {
    return RunCommandLine(argc, argv);
}
