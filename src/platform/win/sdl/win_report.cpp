// The system's log on Windows: the debugger's channel, OutputDebugStringA,
// as the game always had it, in the game's own code page (a debugger such as
// DebugView shows them). Why a start failed also goes to a message box when
// the game has no console to tell it on: started from Explorer, a player
// would otherwise see nothing at all.
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace platform::sdl {

void WriteSystemLog(const std::string& line, bool notice) {
    OutputDebugStringA((ToSjis(line) + "\n").c_str());
    if (notice && !win::HasConsole())
        MessageBoxW(nullptr, win::WideFromUtf8(line).c_str(), L"ソラリット", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace platform::sdl
