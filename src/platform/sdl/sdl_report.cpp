// The report channel of the SDL backend: every line to the system's log
// (WriteSystemLog, one small file per system), and to standard error only
// when asked for, so a player's terminal stays quiet.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_testing.h"

namespace platform::sdl {

namespace {

struct Channel {
    bool verbose = false;
    bool capturing = false;
    std::vector<std::string> captured;
};

Channel& C() {
    static Channel channel;
    return channel;
}

void Send(std::string line, bool notice, bool toStandardError) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (C().capturing)
        C().captured.push_back((notice ? "notice: " : "debug: ") + line);
    else
        WriteSystemLog(line, notice);
    if (toStandardError) {
        std::fputs((line + "\n").c_str(), stderr);
        std::fflush(stderr);
    }
}

}  // namespace

void ReportUtf8(const std::string& line) {
    Send(line, false, C().verbose);
}

void CaptureSystemLog(bool capture) {
    C().capturing = capture;
    C().captured.clear();
}

const std::vector<std::string>& CapturedSystemLog() {
    return C().captured;
}

}  // namespace platform::sdl

namespace platform {

void Report(const char* line) {
    sdl::ReportUtf8(ToUtf8(line != nullptr ? line : ""));
}

void SetVerboseReports(bool verbose) {
    sdl::C().verbose = verbose;
}

void ExplainFailure(const std::string& sentence) {
    sdl::Send(sentence, true, true);
}

}  // namespace platform
