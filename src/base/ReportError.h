// The single error reporter: one line per report on the debugger output
// channel, "[ERR] message : source (line)". Every failure is reported where it
// is found and again by every caller on the way up.
#pragma once

void ReportError(const char* file, int line, const char* tag, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define REPORT_ERROR(...) ReportError(__FILE__, __LINE__, "[ERR]", __VA_ARGS__)

// A file the game went to read that is there but was refused by the
// platform's file rule (errno EISDIR, ENXIO or EFBIG): one line naming the
// file and why. Nothing for any other failure; errno is kept.
void ReportRefusedFile(const char* file, int line, const char* path);

#define REPORT_REFUSED_FILE(path) ReportRefusedFile(__FILE__, __LINE__, path)

// The fixed vocabulary of generic messages. Internal linkage on purpose: a test
// file compiled with UTF-8 literals must never lend its bytes to the game.
constexpr const char* kGotFalse = "falseを取得しました";
constexpr const char* kGotZero = "0を取得しました";
constexpr const char* kGotNonZero = "0以外を取得しました";
constexpr const char* kGotNg = "NGを取得しました";
constexpr const char* kAboveUpperBound = "上限超過";
constexpr const char* kBelowLowerBound = "下限超過";
// Why the file rule refused a file (ReportRefusedFile).
constexpr const char* kRefusedFolder = "ファイルの代わりにフォルダがあります";
constexpr const char* kRefusedNotRegular = "通常のファイルではないため読みません";
constexpr const char* kRefusedTooLarge = "大きすぎるため読みません";
