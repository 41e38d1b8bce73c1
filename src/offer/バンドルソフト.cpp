/*
 * Runs a one-time offer at start-up to install other software. Init reads the panel layout, body
 * text, links, buttons and file names from the settings file. It then either ends the offer at
 * once or passes Offer to SetExec. It ends at once when a result file already exists, when no
 * listed system version matches, or when the software is already found. Each Offer call draws the
 * panel and handles at most one mouse entry. OK or Cancel records the outcome, then Finish writes
 * aResultLines to szResultFile and sets iResult to 3. Any path that is started or opened is first
 * checked against the offer folder.
 */
#include "offer/バンドルソフト.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"
#include "data/フォントリスト.h"
#include "data/マウス.h"
#include "data/図形.h"
#include "data/文字.h"
#include "platform/platform.h"

namespace {

const char* const kSettingsFile = "バンドルソフト/バンドルソフト.ini";
// Everything the offer may start or open on the disk lives in here.
const char* const kOfferFolder = "バンドルソフト/";
// This is the fallback when the configured result file lies outside the offer folder.
const char* const kDefaultResultFile = "バンドルソフト/バンドルソフト確認結果.txt";
// A version piece longer than this on either side of its dot makes ParseVersions fail.
constexpr std::size_t kMaxVersionDigits = 6;
// This is the last argument to platform::ShellOpen: the installer starts hidden, while links open
// in a normal window.
constexpr int kShowHidden = 0;
constexpr int kShowNormal = 1;
// Install starts from this value, so a refused module still records the file-not-found line.
constexpr int kShellFileNotFound = 2;

// Missing keys are reported here, as the reader leaves them to its owner.
bool ReadInt(初期化ファイル& ini, const char* key, int& value) {
    if (ini.GetInt(key, value)) return true;
    REPORT_ERROR(kGotZero);
    return false;
}

bool ReadHex(初期化ファイル& ini, const char* key, int& value) {
    if (ini.GetHex(key, value)) return true;
    REPORT_ERROR(kGotZero);
    return false;
}

bool ReadPair(初期化ファイル& ini, const char* key, int& first, int& second) {
    if (ini.GetIntPair(key, first, second)) return true;
    REPORT_ERROR(kGotZero);
    return false;
}

bool ReadText(初期化ファイル& ini, const char* key, char* field, std::size_t size) {
    if (ini.GetText(key, field, size)) return true;
    REPORT_ERROR(kGotZero);
    return false;
}

bool ReadFont(初期化ファイル& ini, const char* key, int& handle) {
    char identifier[64];
    // The identifier must fit this 64-byte buffer. It is a name looked up in フォントリスト, and an
    // unknown name fails.
    if (!ReadText(ini, key, identifier, sizeof identifier)) return false;
    if (!フォントリスト::GetInstance()->GetFont(identifier, handle)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool StartsWith(const char* text, const char* prefix) {
    // Only the first strlen(prefix) bytes are compared, so an empty prefix matches any text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A relative path inside the offer folder; ".." could climb out of it.
bool IsInsideOfferFolder(const char* path) {
    // For example, "バンドルソフト/setup.exe" passes, while absolute paths fail, as do "バンドルソフト/../x" and
    // any name with ".." anywhere.
    return StartsWith(path, kOfferFolder) && std::strstr(path, "..") == nullptr;
}

bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
    // The bounds are strict, so a point on the edge is outside. For a box from 10 to 20, x = 10
    // and x = 20 both miss.
    return x1 < x && x < x2 && y1 < y && y < y2;
}

bool InsideLink(int x, int y, const バンドルソフト::Link& link) {
    return Inside(x, y, link.iLeft, link.iTop, link.iRight, link.iBottom);
}

bool InsideButton(int x, int y, const バンドルソフト::Button& button) {
    return Inside(x, y, button.iX1, button.iY1, button.iX2, button.iY2);
}

const char* SupportedVersionLine(int major, int minor) {
    // Only these four pairs get a named line; any other matching version gets the plain one.
    if (major == 6 && minor == 1) return "対応OSです（Windows 7）";
    if (major == 6 && minor == 2) return "対応OSです（Windows 8）";
    if (major == 6 && minor == 3) return "対応OSです（Windows 8.1）";
    if (major == 10 && minor == 0) return "対応OSです（Windows 10/Windows 11）";
    return "対応OSです";
}

}  // namespace

const char* バンドルソフト::ShellResultLine(int result) {
    struct Answer {
        int iResult;
        const char* szLine;
    };
    // These are the ShellOpen answers paired with their messages; 0 through 32 mean the start
    // failed.
    static const Answer kAnswers[] = {
        {0, "メモリまたはリソースが不足しています。"},
        {2, "指定されたファイルが見つかりませんでした。"},
        {3, "指定されたパスが見つかりませんでした。"},
        {5, "オペレーティングシステムが、指定されたファイルへのアクセスを拒否しました。"},
        {8, "操作を完了するのに十分なメモリがありません。"},
        {11, ".exe ファイルが無効です。Win32 の .exe ではないか、.exe イメージ内にエラーがあります。"},
        {26, "共有違反が発生しました。"},
        {27, "ファイル名の関連付けが不完全または無効です。"},
        {28, "要求がタイムアウトしたので、DDE トランザクションを完了できませんでした。"},
        {29, "DDE トランザクションが失敗しました。"},
        {30, "ほかの DDE トランザクションが現在処理中なので、DDE トランザクションを完了できませんでした。"},
        {31, "指定されたファイル拡張子に関連付けられたアプリケーションがありません。"},
        {32, "指定されたダイナミックリンクライブラリ（DLL）が見つかりませんでした。"},
    };
    // This is a linear scan, and the first entry with the same code wins.
    for (const Answer& answer : kAnswers)
        if (answer.iResult == result) return answer.szLine;
    return "インストーラーを起動しました";  // any other answer; above 32 means started
}

// ---- start-up ------------------------------------------------------------------

bool バンドルソフト::Init() {
    初期化ファイル ini;
    // Without the settings file, Init fails and nothing is written to any result file.
    if (!ini.Open(kSettingsFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Every key is required, and the first missing or bad one stops Init.
    if (!ReadSettings(ini)) return false;

    // A readable, non-empty result file: the offer was answered at an earlier start.
    初期化ファイル answered;
    // Only whether the file opens is checked; its contents are not read. No checks run and nothing
    // is rewritten.
    if (answered.Open(szResultFile)) {
        iResult = 3;
        return true;
    }
    // CheckVersion records its line first. AlreadyInstalled runs only after a version matched, and
    // in either case Finish writes the lines gathered so far.
    if (!CheckVersion() || AlreadyInstalled()) {
        Finish();
        return true;
    }
    // This is the only path that leaves the offer panel to be drawn.
    SetExec(&バンドルソフト::Offer);
    return true;
}

bool バンドルソフト::ReadSettings(初期化ファイル& ini) {
    // Sections are read in this order and the first failure stops the rest. The version list comes
    // last.
    if (!ReadLayout(ini) || !ReadBody(ini) || !ReadLinksAndButtons(ini) || !ReadFiles(ini)) return false;
    const char* versions = nullptr;
    // GetValue leaves versions null when the key is absent, which is checked next.
    ini.GetValue("対応OS", versions);
    if (versions == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    return ParseVersions(versions);
}

bool バンドルソフト::ReadLayout(初期化ファイル& ini) {
    // Each key is required, and the first missing one is reported by its helper and ends the
    // chain.
    return ReadPair(ini, "背景X1Y1", iBackX1, iBackY1) && ReadPair(ini, "背景X2Y2", iBackX2, iBackY2) &&
           ReadHex(ini, "背景色", iBackColor) && ReadFont(ini, "ラベルフォント名", hLabelFont) &&
           ReadPair(ini, "ラベルXY", iLabelX, iLabelY) && ReadText(ini, "ラベル", szLabel, sizeof szLabel) &&
           ReadHex(ini, "ラベル色", iLabelColor) && ReadHex(ini, "ラベル縁色", iLabelEdgeColor) &&
           ReadPair(ini, "本文背景X1Y1", iBodyX1, iBodyY1) && ReadPair(ini, "本文背景X2Y2", iBodyX2, iBodyY2) &&
           ReadHex(ini, "本文背景色", iBodyPanelColor) && ReadHex(ini, "本文枠色", iBodyFrameColor);
}

bool バンドルソフト::ReadBody(初期化ファイル& ini) {
    if (!ReadFont(ini, "本文フォント名", hBodyFont) || !ReadPair(ini, "本文XY", iBodyX, iBodyY) ||
        !ReadInt(ini, "折り返し桁数", iWrapWidth))
        return false;
    const char* body = nullptr;
    // The raw value is passed through Tr before wrapping, so the translated text is what gets laid
    // out.
    ini.GetValue("本文", body);
    if (body == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!PrepareBody(Tr(body))) return false;  // reported inside
    return ReadHex(ini, "本文色", iBodyColor) && ReadHex(ini, "本文縁色", iBodyEdgeColor);
}

bool バンドルソフト::ReadLinksAndButtons(初期化ファイル& ini) {
    Link& link1 = aLinks[0];
    Link& link2 = aLinks[1];
    if (!ReadPair(ini, "リンク1XY", link1.iX, link1.iY) ||
        !ReadText(ini, "リンク1", link1.szText, sizeof link1.szText) ||
        !ReadPair(ini, "リンク2XY", link2.iX, link2.iY) ||
        !ReadText(ini, "リンク2", link2.szText, sizeof link2.szText) || !ReadHex(ini, "リンク色", iLinkColor) ||
        !ReadHex(ini, "リンクポイント色", iLinkPointColor) || !ReadInt(ini, "リンク文字サイズ", iLinkCharSize))
        return false;
    // This needs the link positions, the texts and iLinkCharSize, all read just above, so it
    // cannot move earlier.
    PlaceLinkBoxes();
    Button& ok = aButtons[kOk];
    Button& cancel = aButtons[kCancel];
    return ReadFont(ini, "ボタンフォント名", hButtonFont) && ReadPair(ini, "OKボタンX1Y1", ok.iX1, ok.iY1) &&
           ReadPair(ini, "OKボタンX2Y2", ok.iX2, ok.iY2) && ReadPair(ini, "OKボタン名XY", ok.iCaptionX, ok.iCaptionY) &&
           ReadText(ini, "OKボタン名", ok.szCaption, sizeof ok.szCaption) &&
           ReadPair(ini, "キャンセルボタンX1Y1", cancel.iX1, cancel.iY1) &&
           ReadPair(ini, "キャンセルボタンX2Y2", cancel.iX2, cancel.iY2) &&
           ReadPair(ini, "キャンセルボタン名XY", cancel.iCaptionX, cancel.iCaptionY) &&
           ReadText(ini, "キャンセルボタン名", cancel.szCaption, sizeof cancel.szCaption) &&
           ReadHex(ini, "ボタン背景色", iButtonColor) && ReadHex(ini, "ボタンポイント色", iButtonPointColor) &&
           ReadHex(ini, "ボタン枠色", iButtonFrameColor) && ReadHex(ini, "ボタン名色", iCaptionColor);
}

bool バンドルソフト::ReadFiles(初期化ファイル& ini) {
    if (!ReadText(ini, "バンドルソフト確認結果ファイル名", szResultFile, sizeof szResultFile)) return false;
    // The result is written where the offer's own files are, never elsewhere.
    if (!IsInsideOfferFolder(szResultFile)) {
        REPORT_ERROR("確認結果ファイルがバンドルソフトフォルダの外です(%s)", szResultFile);
        CopyText(szResultFile, kDefaultResultFile);
    }
    return ReadText(ini, "モジュール名", szModule, sizeof szModule) &&
           ReadText(ini, "オプション", szOption, sizeof szOption) &&
           ReadText(ini, "CLSID1", szClsid1, sizeof szClsid1) && ReadText(ini, "CLSID2", szClsid2, sizeof szClsid2) &&
           ReadText(ini, "レジストリサブキー", szSubKey, sizeof szSubKey);
}

bool バンドルソフト::PrepareBody(const char* value) {
    // One byte is kept back for the terminator written at the end.
    const std::size_t limit = sizeof szBody - 1;
    std::size_t out = 0;
    int column = 0;
    for (std::size_t in = 0; value[in] != '\0';) {
        // "@" becomes a line break and restarts the column count.
        if (value[in] == '@') {
            if (out + 1 > limit) break;
            szBody[out++] = '\n';
            column = 0;
            ++in;
            continue;
        }
        int length = GetCharByteCount(value + in);
        // An unreadable character fails, leaving szBody ending at what was copied so far.
        if (length == -1) {
            REPORT_ERROR(kGotFalse);
            szBody[out] = '\0';
            return false;
        }
        // A two-byte lead with nothing after it would copy the terminator as text, so the text
        // ends here instead.
        if (length == 2 && value[in + 1] == '\0') break;  // a lone lead byte ends the text
        // The break goes in before the character, so a character is never split. With width 4,
        // "abcdef" becomes "abcd\nef". A two-byte character starting at column 3 of 4 still goes
        // on, making that line one byte longer.
        if (column >= iWrapWidth) {
            if (out + 1 > limit) break;
            szBody[out++] = '\n';
            column = 0;
        }
        // When full, copying stops on a character boundary. The text is quietly cut and the call
        // still succeeds.
        if (out + length > limit) break;
        std::memcpy(szBody + out, value + in, length);
        out += length;
        in += length;
        column += length;
    }
    szBody[out] = '\0';
    return true;
}

// In long long: an offer file with absurd positions or sizes must not overflow.
void バンドルソフト::PlaceLinkBoxes() {
    // Each result is clamped into int range before it is stored.
    auto place = [](long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); };
    for (Link& link : aLinks) {
        // For example, iX 100, iY 50, a 10-byte text and size 8 give the box 80,50 to 160,66.
        link.iLeft = place(link.iX - 20LL);
        link.iTop = link.iY;
        link.iRight = place(link.iLeft + static_cast<long long>(std::strlen(link.szText)) * iLinkCharSize);
        link.iBottom = place(link.iTop + 2LL * iLinkCharSize);
    }
}

bool バンドルソフト::ParseVersions(const char* list) {
    const char* p = list;
    while (*p != '\0') {
        // The text is split on "/", and empty pieces such as those from "//" or a trailing "/" are
        // skipped.
        std::size_t pieceLength = std::strcspn(p, "/");
        if (pieceLength > 0) {
            std::string piece(p, pieceLength);
            std::size_t dot = piece.find('.');
            // A piece without a dot is taken whole as the minor, under major -1.
            std::string majorText = dot == std::string::npos ? "" : piece.substr(0, dot);
            std::string minorText = dot == std::string::npos ? piece : piece.substr(dot + 1);
            if (majorText.size() > kMaxVersionDigits || minorText.size() > kMaxVersionDigits) {
                REPORT_ERROR("サイズ超過");
                return false;
            }
            // atoi gives 0 for text that is not a number, so "x.1" is stored as 0.1.
            int major = dot == std::string::npos ? -1 : std::atoi(majorText.c_str());
            mapVersions.insert({major, std::atoi(minorText.c_str())});  // after its equals: written order stays
        }
        p += pieceLength;
        // This steps over the separator, so the next piece starts right after it.
        if (*p == '/') ++p;
    }
    return true;
}

// Records the first listed version the machine runs; false when none matches.
bool バンドルソフト::CheckVersion() {
    // The multimap runs in ascending major order, not in written order across majors. A -1 entry
    // comes first, and the first match wins.
    for (const auto& [major, minor] : mapVersions) {
        if (platform::IsWindowsVersion(major, minor)) {
            AddResultLine(SupportedVersionLine(major, minor));
            return true;
        }
    }
    // Returning false makes Init finish the offer with this line as the record.
    AddResultLine("OSが対応しいていないため、バンドルソフトのインストールは行いませんでした");
    return false;
}

bool バンドルソフト::AlreadyInstalled() {
    // The three checks run in order, and only the first hit adds a line. When none hits, nothing
    // is recorded.
    if (platform::CanReadClassesRootKey(szClsid1)) {
        AddResultLine("既にインストールされています（JWord Plugin 1.x系）");
    } else if (platform::CanReadClassesRootKey(szClsid2)) {
        AddResultLine("既にインストールされています（JWord Plugin 2.x系 及び E START アプリ 2.x系 3.x系）");
    } else if (platform::CanOpenCurrentUserKey(szSubKey)) {
        AddResultLine("既にインストールされています（E START アプリ 4.x系）");
    } else {
        return false;
    }
    return true;
}

// The answer is on record: the offer never shows again.
void バンドルソフト::Finish() {
    WriteResultFile();  // a failed write is reported inside; the game goes on
    iResult = 3;
}

void バンドルソフト::AddResultLine(const char* line) {
    aResultLines.emplace_back(line);
}

bool バンドルソフト::WriteResultFile() {
    std::string text;
    // Each line is followed by a newline, including the last one.
    for (const std::string& line : aResultLines) text += line + "\n";
    if (!セーブファイル::Write(szResultFile, text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// ---- every frame ---------------------------------------------------------------

bool バンドルソフト::Offer() {
    if (!DrawOffer() || !HandleInput()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool バンドルソフト::DrawOffer() {
    // Later drawings cover earlier ones: backdrop, label, body panel, frame and text, then links
    // and buttons. The chain stops at the first failure.
    bool ok = DrawFilledRectangle(iBackX1, iBackY1, iBackX2, iBackY2, iBackColor) &&
              DrawFontText(iLabelX, iLabelY, Tr(szLabel), iLabelColor, hLabelFont, iLabelEdgeColor) &&
              DrawFilledRectangle(iBodyX1, iBodyY1, iBodyX2, iBodyY2, iBodyPanelColor) &&
              DrawRectangleFrame(iBodyX1, iBodyY1, iBodyX2, iBodyY2, iBodyFrameColor) &&
              DrawFontText(iBodyX, iBodyY, szBody, iBodyColor, hBodyFont, iBodyEdgeColor) && DrawLink(aLinks[0]) &&
              DrawLink(aLinks[1]) && DrawButton(aButtons[kOk]) && DrawButton(aButtons[kCancel]);
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool バンドルソフト::DrawLink(const Link& link) {
    // The fill uses the link's hover colour and the frame uses the body frame colour, so the link
    // box matches the panel.
    return DrawFilledRectangle(link.iLeft, link.iTop, link.iRight, link.iBottom, link.iColor) &&
           DrawFontText(link.iX, link.iY, link.szText, iLinkColor, hBodyFont, 0) &&
           DrawRectangleFrame(link.iLeft, link.iTop, link.iRight, link.iBottom, iBodyFrameColor);
}

bool バンドルソフト::DrawButton(const Button& button) {
    return DrawFilledRectangle(button.iX1, button.iY1, button.iX2, button.iY2, button.iColor) &&
           DrawFontText(button.iCaptionX, button.iCaptionY, Tr(button.szCaption), iCaptionColor, hButtonFont, 0) &&
           DrawRectangleFrame(button.iX1, button.iY1, button.iX2, button.iY2, iButtonFrameColor);
}

bool バンドルソフト::HandleInput() {
    int button, x, y, action;
    // One mouse entry is taken per call, and only a left-button release counts. A click is handled
    // where it was released.
    if (platform::TakeMouseLog(&button, &x, &y, &action) == 0 && button == platform::kMouseLeft &&
        action == platform::kMouseRelease) {
        if (InsideButton(x, y, aButtons[kOk])) {
            // OK and Cancel both end the offer through Finish. After OK, the module, option and
            // shell answer are recorded first.
            Install();
            Finish();
            return true;
        }
        if (InsideButton(x, y, aButtons[kCancel])) {
            AddResultLine("インストールを止めました");
            Finish();
            return true;
        }
        // Links open without ending the offer.
        if (InsideLink(x, y, aLinks[0])) {
            OpenLink(aLinks[0]);
        } else if (InsideLink(x, y, aLinks[1])) {
            OpenLink(aLinks[1]);
        }
    }
    // The pointer is read every call, so highlighting follows it even with no clicks.
    if (!GetPointer(x, y)) return false;
    FollowPointer(x, y);
    return true;
}

void バンドルソフト::Install() {
    int result = kShellFileNotFound;
    if (IsInsideOfferFolder(szModule)) {
        // The installer is started with a hidden window, and its answer is kept for the record.
        result = platform::ShellOpen("open", szModule, szOption, kShowHidden);
    } else {
        REPORT_ERROR("インストーラーがバンドルソフトフォルダの外です(%s)", szModule);
    }
    // The module and option are recorded even when the module was refused.
    AddResultLine(szModule);
    AddResultLine(szOption);
    AddResultLine(ShellResultLine(result));
}

// Only web pages and files of our own folder: a link never starts anything else.
void バンドルソフト::OpenLink(const Link& link) {
    const char* text = link.szText;
    // Only http, https or a path inside the offer folder is opened; anything else is reported and
    // skipped.
    if (!StartsWith(text, "http://") && !StartsWith(text, "https://") && !IsInsideOfferFolder(text)) {
        REPORT_ERROR("開けないリンクです(%s)", text);
        return;
    }
    // The shell's answer is not checked or recorded here.
    platform::ShellOpen("open", text, nullptr, kShowNormal);
}

// A highlight stays until the pointer leaves everything: moving straight from
// one link to the other leaves both lit.
void バンドルソフト::FollowPointer(int x, int y) {
    Button& ok = aButtons[kOk];
    Button& cancel = aButtons[kCancel];
    // Buttons are tested before links, and pointing at one button resets the other.
    if (InsideButton(x, y, ok)) {
        ok.iColor = iButtonPointColor;
        cancel.iColor = iButtonColor;
    } else if (InsideButton(x, y, cancel)) {
        ok.iColor = iButtonColor;
        cancel.iColor = iButtonPointColor;
    } else if (InsideLink(x, y, aLinks[0])) {
        aLinks[0].iColor = iLinkPointColor;
    } else if (InsideLink(x, y, aLinks[1])) {
        aLinks[1].iColor = iLinkPointColor;
    } else {
        ok.iColor = cancel.iColor = aLinks[0].iColor = aLinks[1].iColor = iButtonColor;
    }
}
