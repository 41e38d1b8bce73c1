// Program entry of the game.
#include "app/メイン.h"

int main() {
    StartTranslation();
    return RunProgram();
}
