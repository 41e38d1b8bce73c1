// The system's log on Linux: syslog(3), which the journal (or a syslog
// daemon) collects; `journalctl -t solarit` shows the game's lines. Without
// a log socket (a bare container) the lines are dropped, never printed.
#include <syslog.h>

#include <string>

#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

void WriteSystemLog(const std::string& line, bool notice) {
    static const bool opened = (openlog("solarit", LOG_PID, LOG_USER), true);
    (void)opened;
    syslog(LOG_USER | (notice ? LOG_NOTICE : LOG_DEBUG), "%s", line.c_str());
}

}  // namespace platform::sdl
