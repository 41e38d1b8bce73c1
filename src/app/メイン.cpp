// Program entry of the game.
#include <string>
#include <vector>

#include "app/コマンドライン.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    // Arguments as the file system names things (UTF-8 on Windows, not the ANSI code page).
    std::vector<std::string> arguments = platform::StartProgram(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    return RunCommandLine(static_cast<int>(pointers.size()), pointers.data());
}
