/*
 * Formats one report line and hands it to the platform, and turns a refused-file errno into such a
 * line.
 */
#include "base/ReportError.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "base/TextCopy.h"
#include "platform/platform.h"

void ReportError(const char* file, int line, const char* tag, const char* format, ...) {
    char message[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // Truncation at 255 bytes may cut a two-byte character in half; its lone first byte is
    // dropped.
    TrimBrokenCharacter(message);
    char report[512];
    std::snprintf(report, sizeof report, "%s %s : %s (%d)\n", tag, message, file, line);
    TrimBrokenCharacter(report);
    platform::Report(report);
}

void ReportRefusedFile(const char* file, int line, const char* path) {
    int error = errno;
    const char* why = error == EISDIR  ? kRefusedFolder
                      : error == ENXIO ? kRefusedNotRegular
                      : error == EFBIG ? kRefusedTooLarge
                                       : nullptr;
    if (why != nullptr) ReportError(file, line, "[ERR]", "%s：%s", why, path != nullptr ? path : "");
    // errno is restored so that callers can still test it.
    errno = error;
}
