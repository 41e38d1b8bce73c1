/*
 * Keeps the player's operation macros, named strings of 4-byte turn codes each with a picture, in
 * a map ordered by name and saved to a CSV file, and runs the screens that make, browse, play,
 * rename, delete and copy them. Each screen is a member state chosen with SetExec as the one to
 * run next; the states set iResult to 3 when a flow ends and to 1 when the list is closed with X
 * or a click outside it. Making goes from ChooseRange through BuildMacro and ShowImagePosition to
 * EnterName, with the cube snapshot taken and later restored around it. A temporary macro, given
 * from outside with its notation, goes through the same list and menu and joins the map only when
 * it is renamed.
 */
#include "macro/操作マクロ.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/記法.h"
#include "cube/面管理.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"
#include "data/マウス.h"
#include "data/効果音.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/画像.h"
#include "data/設定.h"
#include "macro/操作履歴.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "macro/矢印カーソル.h"
#include "platform/platform.h"
#include "ui/キー入力.h"
#include "ui/メッセージボックス.h"

namespace {

const char* const kMacroFile = "data/操作マクロ.csv";
const char* const kPictureFolder = "data/マクロ画像";
const char* const kAwardPictureFolder = "data/獲得マクロ画像";
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kListHighlight = 0xDC0000;
// PlaySlow spends this many waiting calls before each turn it plays.
constexpr int kSlowWait = 60;

// The ids the command window hands to MacroMenu; kBackedOut sends the menu back to the list.
enum MacroCommand {
    kBackedOut = -1,
    kRunAtOnce = 1,
    kRunPerFrame = 2,
    kRunSlowly = 3,
    kDelete = 4,
    kRunStepwise = 5,
    kRename = 6,
    kCopyNotation = 7,
};

std::string PicturePath(const char* folder, int number) {
    // Folder, number and ".bmp": ("data/マクロ画像", 12) gives "data/マクロ画像/12.bmp".
    return std::string(folder) + "/" + std::to_string(number) + ".bmp";
}

// The player's view of how many bytes a code occupies: always 4.
int CodeCount(const char* codes) {
    // strnlen stops after kCodesSize - 1 bytes, so the count stays bounded even without a
    // terminator; a trailing part of 1 to 3 bytes is dropped by the division, so 10 bytes give 2
    // codes.
    return static_cast<int>(strnlen(codes, 操作マクロ::kCodesSize - 1) / 4);
}

// Takes one entry of the mouse log; true with the entry when there was one.
bool TakeMouse(int& button, int& x, int& y, int& action) {
    // The platform returns 0 when it handed over an entry.
    return platform::TakeMouseLog(&button, &x, &y, &action) == 0;
}

// Empties the mouse log so that no click queued earlier is taken by a later state.
void DrainMouseLog() {
    int button, x, y, action;
    while (TakeMouse(button, x, y, action)) {
    }
}

}  // namespace

操作マクロ::操作マクロ() {
    // A new object starts in range choosing.
    SetExec(&操作マクロ::ChooseRange);
}

操作マクロ::~操作マクロ() {
    // Frees each loaded picture; -1 marks a macro that has none.
    for (auto& [name, macro] : mapMacros) {
        if (macro.iImageHandle != -1) FreePicture(macro.iImageHandle);
        macro.iImageHandle = -1;
    }
}

const char* 操作マクロ::ShownName(const char* name) {
    // Names pass through the translation table under the "award macro" context before they are
    // shown; the map keeps the stored form.
    return TrContext("award macro", name);
}

std::string 操作マクロ::StorableName(const char* name) {
    std::string stored;
    // Copies the name byte by byte, turning a half-width comma or # into its full-width form, so a
    // stored name cannot add a cell to the line Save writes.
    for (std::size_t i = 0; name[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // A double-byte character is copied as its two bytes without looking at the second; a lead
        // byte at the very end has no partner and falls through to be copied alone.
        if (IsLeadByte(c) && name[i + 1] != '\0') {
            stored.append(name + i, 2);
            ++i;
        } else if (c == ',') {
            stored += "，";
        } else if (c == '#') {
            stored += "＃";
        } else {
            stored += static_cast<char>(c);
        }
    }
    char cut[64];
    CopyText(cut, stored);
    return cut;
}

// ---- the macro file -----------------------------------------------------------------

// A file that exists but cannot be read is moved aside, so that the next save
// does not write over the player's macros.
bool 操作マクロ::KeepUnreadableFile() {
    // Nothing to keep when there is no file; true only when the file was moved aside.
    if (!platform::FileExists(kMacroFile)) return false;
    std::string aside;
    if (セーブファイル::KeepAside(kMacroFile, aside)) {
        REPORT_ERROR("操作マクロのファイルが読めないため、%s に移して残しました", aside.c_str());
        return true;
    }
    REPORT_ERROR("操作マクロのファイルが読めず、移すこともできませんでした");
    return false;
}

bool 操作マクロ::Load() {
    // Fills mapMacros from the file and loads each macro's picture; false when the file could not
    // be read or any picture failed, but every macro read before that point stays in the map.
    CSVファイル csv;
    if (!csv.Open(kMacroFile)) {
        REPORT_ERROR(kGotFalse);
        csv.Close();  // Windows moves no file that is still open
        KeepUnreadableFile();
        return false;
    }
    // Records of fewer than three cells would be read across each other's
    // cells: such a file is kept aside before a save could shorten it.
    if (csv.RecordCount() > 0 && csv.ValuesPerRecord() < 3) {
        REPORT_ERROR("データフォーマット異常");
        csv.Close();
        KeepUnreadableFile();
        return false;
    }
    bool ok = true;
    for (int r = 0; r < csv.RecordCount(); ++r) {
        const char* name = csv.Cell(r, 0);
        const char* number = csv.Cell(r, 1);
        const char* codes = csv.Cell(r, 2);
        // A missing cell ends the read: the macros taken so far stay, and the file is moved aside
        // so a later save cannot shorten it.
        if (name == nullptr || number == nullptr || codes == nullptr) {
            REPORT_ERROR(kGotZero);
            csv.Close();
            KeepUnreadableFile();
            ok = false;
            break;
        }
        操作マクロ情報 macro;
        macro.iImageId = CSVファイル::ParseInt(number);
        CopyText(macro.szCodes, codes);
        // The picture's path is built from the number, never from the cell's text.
        std::string picture = PicturePath(kPictureFolder, macro.iImageId);
        macro.iImageHandle = LoadPicture(picture.c_str());
        if (macro.iImageHandle == -1) {
            // Keep the macro without its picture: dropping it would erase it at the next save.
            REPORT_ERROR(kGotNg);
            ok = false;
        }
        // The map keeps the first record of a name; a later duplicate's picture is freed at once
        // so that no handle is left without an owner.
        auto [it, added] = mapMacros.emplace(name, macro);
        if (!added && macro.iImageHandle != -1) FreePicture(macro.iImageHandle);
    }
    // iMacroCount follows the map size, and the cursor goes back to the top of the list.
    iMacroCount = static_cast<int>(mapMacros.size());
    SelectFirst();
    return ok;
}

bool 操作マクロ::Save() {
    // One line per macro, name, picture number and codes, in the map's name order; names typed by
    // the player pass through StorableName first, so their lines split back into the same three
    // cells.
    std::string text;
    for (const auto& [name, macro] : mapMacros) {
        text += name + "," + std::to_string(macro.iImageId) + "," + macro.szCodes + "\n";
    }
    if (!セーブファイル::Write(kMacroFile, text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Picture numbers come from the millisecond clock, which starts again with
// every run: the next number whose file does not exist yet is taken.
int 操作マクロ::FreeImageId() const {
    int id = platform::GetMilliseconds();
    // Counts upward from the clock value until neither a file nor any macro in the map uses the
    // number: with 5000 and 5001 taken, 5002 is returned.
    for (;;) {
        bool used = platform::FileExists(PicturePath(kPictureFolder, id).c_str());
        for (const auto& entry : mapMacros) used = used || entry.second.iImageId == id;
        if (!used) return id;
        ++id;
    }
}

// ---- the selection -----------------------------------------------------------------------

const std::string* 操作マクロ::SelectedName() const {
    // While a temporary macro is shown it is the only selection.
    if (bTemporary) return &sTemporaryName;
    // The selected entry is iListTop plus iListCursor places into the map's name order, reached by
    // walking from the start; outside the map nothing is selected.
    int index = iListTop + iListCursor;
    if (index < 0 || index >= static_cast<int>(mapMacros.size())) return nullptr;
    return &std::next(mapMacros.begin(), index)->first;
}

操作マクロ情報* 操作マクロ::Selected() {
    if (bTemporary) return &temporary;
    int index = iListTop + iListCursor;
    if (index < 0 || index >= static_cast<int>(mapMacros.size())) return nullptr;
    return &std::next(mapMacros.begin(), index)->second;
}

void 操作マクロ::SelectFirst() {
    // Rows are 18 pixels apart from y 26 and the highlight is 20 high, so row 0 spans y 26 to 46
    // and row 3 spans 80 to 100.
    iListCursor = 0;
    iListTop = 0;
    iListSelTop = iListCursor * 18 + 26;
    iListSelBottom = iListSelTop + 20;
}

void 操作マクロ::BuildListText() {
    // For a temporary macro the text is its name, its wrapped notation and a hint about renaming;
    // otherwise a header with the count and up to kListLines names from iListTop on.
    if (bTemporary) {
        std::string text = std::string(Tr("《解き方》")) + "\n  1 " + sTemporaryName + "\n\n" +
                           記法::Wrapped(sTemporaryNotation) + "\n\n" + Tr("名前を変更すると操作マクロとして残ります");
        CopyText(szListText, text);
        return;
    }
    std::string text = std::string(Tr("《操作マクロの一覧》　　件数：")) + std::to_string(mapMacros.size()) + "\n";
    int index = 0, shown = 0;
    for (const auto& entry : mapMacros) {
        if (index++ < iListTop) continue;
        if (shown++ >= kListLines) break;
        char number[16];
        // index was already advanced, so each name carries its 1-based place in the whole map:
        // with iListTop 3 the first line shown is number 4.
        std::snprintf(number, sizeof number, "%3d ", index);
        text += number + std::string(ShownName(entry.first.c_str())) + "\n";
    }
    CopyText(szListText, text);
}

void 操作マクロ::RebuildSelection() {
    // Moves the highlight to the cursor row and rebuilds the picture and the contents of the
    // selected macro; with nothing selected the previous picture and contents stay.
    iListSelTop = iListCursor * 18 + 26;
    iListSelBottom = iListSelTop + 20;
    操作マクロ情報* macro = Selected();
    if (macro == nullptr) return;
    iSelImage = macro->iImageHandle;
    BuildContent(macro->szCodes, Tr("《操作マクロの内容》"));
}

// Column 0: the heading and codes 1-20; columns 1-4: codes 21-40, ... 81 and on.
void 操作マクロ::BuildContent(const char* codes, const char* heading) {
    std::string columns[5];
    columns[0] = std::string(heading) + "\n";
    int count = CodeCount(codes);
    for (int i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%4d ", i + 1);
        // Codes past 80 all land in column 4: code 95 (i 94) gives 94 / 20 = 4, and so does every
        // code from 81 on.
        int column = std::min(i / 20, 4);
        // Each line is the code's number and its 4 bytes as they are stored.
        columns[column] += line + std::string(codes + 4 * i, 4) + "\n";
    }
    for (int c = 0; c < 5; ++c) CopyText(aszContent[c], columns[c]);
}

// ---- drawing ----------------------------------------------------------------------------------

bool 操作マクロ::DrawContent() {
    static const int kColumnX[5] = {20, 110, 200, 290, 380};
    bool ok = DrawFilledRectangle(10, 5, 480, 390, kBlack) && DrawRectangleFrame(10, 5, 480, 390, kWhite);
    // Only column 0 carries the heading, so the other columns start lower, at y 28; drawing stops
    // at the first failure.
    for (int c = 0; ok && c < 5; ++c) ok = DrawPlainText(kColumnX[c], c == 0 ? 10 : 28, aszContent[c], kWhite);
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作マクロ::DrawNameBox() {
    bool ok = DrawFilledRectangle(10, 400, 480, 470, kBlack) && DrawRectangleFrame(10, 400, 480, 470, kWhite) &&
              DrawPlainText(25, 405, Tr("操作マクロの名前を入力してEnterキーを押して下さい"), kWhite) &&
              DrawPlainText(25, 425, Tr("キャンセルする場合はESCキーを押して下さい"), kWhite);
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作マクロ::DrawList() {
    bool ok = DrawFilledRectangle(490, 5, 950, 390, kBlack) && DrawRectangleFrame(490, 5, 950, 390, kWhite) &&
              DrawFilledRectangle(493, iListSelTop, 947, iListSelBottom, kListHighlight) &&
              DrawPlainText(500, 10, szListText, kWhite);
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作マクロ::DrawSelectedContent() {
    // With no macros and no temporary one there is nothing to show, and nothing is drawn.
    if (mapMacros.empty() && !bTemporary) return true;
    bool ok = DrawContent() && DrawFilledRectangle(40, 415, 480, 705, kBlack) &&
              DrawRectangleFrame(40, 415, 480, 705, kWhite) &&
              (iSelImage == -1 || DrawPicture(45, 420, iSelImage)) &&  // a lost picture leaves the panel empty
              DrawPlainText(185, 420, Tr("《マクロイメージ》"), kWhite);
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作マクロ::ShowSmallMessage(const char* text) {
    // Only prepares the shared box in its small layout; the caller must switch to a state that
    // runs it.
    メッセージボックス* box = メッセージボックス::GetInstance();
    box->UseSmallLayout();
    if (!box->SetText(text, static_cast<int>(std::strlen(text)))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// ---- making a macro ---------------------------------------------------------------------------

bool 操作マクロ::ChooseRange() {
    操作履歴* history = 操作履歴::GetInstance();
    // Only one input is handled per call, in this order: A or a left release confirms, C or a
    // right release cancels, and Down or Up moves the history highlight.
    bool ok = mouse.Read(history->MouseArea());  // the pointer over the history panel
    if (ok && (KeyPressed(platform::kPadA) || mouse.leftReleased)) {
        // The release is consumed so that a later call does not act on it a second time.
        mouse.leftReleased = false;
        ok = ConfirmRange();
    } else if (ok && (KeyPressed(platform::kPadC) || mouse.rightReleased)) {
        mouse.rightReleased = false;
        ok = CancelRange();
    } else if (ok && mouse.Down(KeyPressedOrRepeated(platform::kPadDown))) {
        ok = history->SelectOlder();  // in range mode it stops two operations after the start
    } else if (ok && mouse.Up(KeyPressedOrRepeated(platform::kPadUp))) {
        ok = history->SelectNewerInRange();
    }
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作マクロ::ConfirmRange() {
    // The first confirm marks the range's start in the history; the second builds the macro from
    // that start to the highlight.
    if (bEndChosen) return BuildMacro();
    if (!操作履歴::GetInstance()->BeginRange()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    bEndChosen = true;
    return true;
}

bool 操作マクロ::CancelRange() {
    操作履歴* history = 操作履歴::GetInstance();
    // C first drops a chosen start; with none it leaves making altogether, restoring the history's
    // colour, redoing all of it and ending with 3.
    if (bEndChosen) {
        bEndChosen = false;
        return history->CancelRange();
    }
    history->iSelColor = 操作履歴::kNormalColor;
    if (!history->RedoAll()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    iResult = 3;
    return true;
}

bool 操作マクロ::BuildMacro() {
    操作履歴* history = 操作履歴::GetInstance();
    // The range covers history entries iRangeAnchor - 1 through the highlight, n operations:
    // anchor 5 and highlight 10 give entries 4 to 10, which is 7 codes.
    int s = history->Highlighted();
    int n = s - history->iRangeAnchor + 2;
    // A range over kMaxOperations is refused with a message, and choosing goes on once the box is
    // dismissed.
    if (n > kMaxOperations) {
        if (!ShowSmallMessage(Tr("操作件数が100件を超えています"))) return false;
        SetExec(&操作マクロ::WaitMessage);
        return true;
    }
    std::string codes;
    // The loop also stops before the codes would reach kCodesSize, so the string always leaves
    // room for the terminator.
    for (int i = history->iRangeAnchor - 1; i <= s && codes.size() + 4 < kCodesSize; ++i) {
        char code[5];
        history->CodeOf(i, code);
        codes.append(code, 4);
    }
    CopyText(szNewCodes, codes);
    if (!ShowImagePosition()) return false;
    SetExec(&操作マクロ::EnterName);
    return true;
}

// The picture shows the position that the macro turns into the solved cube:
// the cube is kept aside, solved, and the codes taken back, last first.
bool 操作マクロ::ShowImagePosition() {
    面管理* cube = 面管理::GetInstance();
    // The snapshot keeps the player's cube; EnterName and CreateMacro put it back after the codes
    // have been replayed.
    cube->TakeSnapshot();
    if (!cube->ResetSolved()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The inverse of a sequence is the inverses of its codes in reverse order, hence the loop from
    // the last code down to the first.
    for (int i = CodeCount(szNewCodes) - 1; i >= 0; --i) {
        char code[5];
        CopyText(code, szNewCodes + 4 * i, 4);
        if (!cube->ApplyInverseCode(code)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    BuildContent(szNewCodes, Tr("《操作マクロ》"));
    return true;
}

bool 操作マクロ::WaitMessage() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (!box->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The state stays until the box reports 3, then making goes back to choosing.
    if (box->iResult == 3) SetExec(&操作マクロ::ChooseRange);
    return true;
}

bool 操作マクロ::ReapplyCodes() {
    // Replays the new codes forward on the cube, from the picture position back to solved, before
    // the snapshot is restored.
    面管理* cube = 面管理::GetInstance();
    for (int i = 0; i < CodeCount(szNewCodes); ++i) {
        char code[5];
        CopyText(code, szNewCodes + 4 * i, 4);
        if (!cube->ApplyCode(code)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}

bool 操作マクロ::EnterName() {
    // Draws the contents and the name box, then reads a name of up to kNameBytes bytes at 25, 445
    // while this state runs.
    if (!DrawContent() || !DrawNameBox()) return false;
    int result = platform::InputLine(25, 445, kNameBytes, szNameInput, true);
    if (result == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    bool ok = true;
    // A cancelled or empty entry goes back to choosing and puts the player's cube back; a name
    // goes on to CreateMacro in its storable form.
    if (result != platform::kInputEntered || szNameInput[0] == '\0') {
        SetExec(&操作マクロ::ChooseRange);  // the end is still being chosen
        ok = ReapplyCodes();
        面管理::GetInstance()->RestoreSnapshot();
        if (bFromNotation) {  // there is no range to go back to
            bFromNotation = false;
            iResult = 3;
        }
    } else {
        ok = CreateMacro(StorableName(szNameInput).c_str());
    }
    DrainMouseLog();  // clicks made while typing are not seen by the next frame
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作マクロ::NameTaken() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    // The taken name stays visible in red under the box until the box reports 3; then the name is
    // asked for again.
    if (!DrawContent() || !DrawNameBox() || !DrawPlainText(25, 445, szNameInput, 0xFF0000) || !box->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (box->iResult == 3) SetExec(&操作マクロ::EnterName);
    return true;
}

bool 操作マクロ::CreateMacro(const char* name) {
    // A name already in the map is refused with a message and NameTaken waits for it; the map is
    // left as it was.
    if (mapMacros.count(name)) {
        if (!ShowSmallMessage(Tr("その名前は既に存在します"))) return false;
        SetExec(&操作マクロ::NameTaken);
        return true;
    }
    操作マクロ情報 macro;
    // The picture is taken while the cube still stands at the image position, before ReapplyCodes
    // turns it back to solved.
    TakePicture(macro);
    CopyText(macro.szCodes, szNewCodes);
    mapMacros.emplace(name, macro);
    if (!ReapplyCodes()) return false;
    面管理::GetInstance()->RestoreSnapshot();
    iMacroCount = static_cast<int>(mapMacros.size());
    SelectFirst();
    // A failed save is only reported: the macro stays in the map, and the flow ends with 3.
    if (!Save()) REPORT_ERROR(kGotFalse);  // told to the player; the macro stays
    bEndChosen = false;
    iResult = 3;
    if (bFromNotation) {  // the history took no part
        bFromNotation = false;
        return true;
    }
    // After a range from the history, the range is cancelled, its colour reset and all of it
    // redone, as a cancel without a start does.
    操作履歴* history = 操作履歴::GetInstance();
    if (!history->CancelRange()) return false;
    history->iSelColor = 操作履歴::kNormalColor;
    return history->RedoAll();
}

// Without its picture the macro is still the player's, as when one cannot be loaded.
void 操作マクロ::TakePicture(操作マクロ情報& macro) {
    // The picture is the screen rectangle 510,420 to 940,700 saved under a fresh number; the
    // number is set even when the save or the load fails, and the handle is then left unchanged.
    platform::MakeDirectory(kPictureFolder);
    macro.iImageId = FreeImageId();
    std::string picture = PicturePath(kPictureFolder, macro.iImageId);
    if (platform::SaveScreenBmp(510, 420, 940, 700, picture.c_str()) == -1) {
        セーブファイル::NoteFailure(picture.c_str());
        REPORT_ERROR(kGotNg);
    } else if ((macro.iImageHandle = LoadPicture(picture.c_str())) == -1) {
        REPORT_ERROR(kGotNg);
    }
}

// ---- the list -------------------------------------------------------------------------------------

void 操作マクロ::ForgetPointerRequests() {
    // Drops pending clicks and any close request so a newly opened list does not act on input from
    // before.
    mouse.Forget();
    bCloseRequest = false;
}

bool 操作マクロ::OpenList() {
    bTemporary = false;
    ForgetPointerRequests();
    BuildListText();
    RebuildSelection();
    // The pointer goes to the middle of the cursor row: row 0 runs from 26 to 46, hence y 36.
    if (!MovePointer(700, iListCursor * 18 + 36)) REPORT_ERROR(kGotFalse);  // play goes on without it
    iResult = 0;
    SetExec(&操作マクロ::BrowseList);
    return true;
}

// A left release outside the list closes it; the pointer is where it was last read.
bool 操作マクロ::ReadListMouse() {
    ListMouse::Area area = {491, 6, 949, 389, iListSelTop, iListSelBottom};
    // Whether the pointer was inside is taken from the position read before, ahead of Read
    // updating it.
    bool inside = mouse.x >= area.left && mouse.x <= area.right && mouse.y >= area.top && mouse.y <= area.bottom;
    bool left = mouse.leftReleased;
    if (!mouse.Read(area)) return false;
    // Only a release new in this read counts as a click outside; one still pending from before is
    // left as it was.
    if (!left && mouse.leftReleased && !inside) {
        mouse.leftReleased = false;
        bCloseRequest = true;
    }
    return true;
}

bool 操作マクロ::ListDown() {
    // A temporary macro counts as a list of one; the cursor never moves past the last entry.
    int count = bTemporary ? 1 : static_cast<int>(mapMacros.size());
    if (iListTop + iListCursor >= count - 1) return true;
    // The cursor moves down to row 14; beyond it the list scrolls, unless 6 or fewer entries
    // remain from the cursor: with 30 macros, top 0 and cursor 14, 16 remain, so the top becomes
    // 1, while top 10 and cursor 14 leave 6, so the cursor moves to 15.
    if (iListCursor < 14 || count - iListTop - iListCursor <= 6) {
        ++iListCursor;
    } else {
        ++iListTop;
        BuildListText();
    }
    RebuildSelection();
    return true;
}

bool 操作マクロ::ListUp() {
    if (iListCursor <= 0) return true;
    // In the top five rows with entries above, the list scrolls back a line and the cursor stays;
    // otherwise the cursor moves up.
    if (iListCursor <= 5 && iListTop > 0) {
        --iListTop;
        BuildListText();
    } else {
        --iListCursor;
    }
    RebuildSelection();
    return true;
}

bool 操作マクロ::BrowseList() {
    // One input per call: A or a left click opens the menu (or ends with 3 when the list is
    // empty), C or a right click ends with 3, X or a click outside ends with 1, and Up or Down
    // moves the cursor.
    if (!DrawList() || !DrawSelectedContent() || !ReadListMouse()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (KeyPressed(platform::kPadA) || mouse.leftReleased) {
        mouse.leftReleased = false;
        if (mapMacros.empty() && !bTemporary)
            iResult = 3;
        else
            SetExec(&操作マクロ::MacroMenu);
    } else if (KeyPressed(platform::kPadC) || mouse.rightReleased) {
        mouse.rightReleased = false;
        iResult = 3;
    } else if (KeyPressed(platform::kPadX) || bCloseRequest) {
        bCloseRequest = false;
        iResult = 1;
    } else if (mouse.Down(KeyPressedOrRepeated(platform::kPadDown))) {
        ListDown();
    } else if (mouse.Up(KeyPressedOrRepeated(platform::kPadUp))) {
        ListUp();
    }
    return true;
}

bool 操作マクロ::MacroMenu() {
    if (!DrawList() || !DrawSelectedContent()) return false;
    int id = 0;
    // The command window runs inside this state; its id picks the next action or state, and an id
    // of 0 keeps the menu.
    if (!cmdWindow.Run(id)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    switch (id) {
        case kRunAtOnce:
            // Plays everything within this call and ends with 3.
            if (!RunAtOnce()) return false;
            iResult = 3;
            break;
        case kRunPerFrame:
            // Each of the playback states starts from the first code.
            iPlayPos = 0;
            SetExec(&操作マクロ::PlayPerFrame);
            break;
        case kRunSlowly:
            iPlayPos = 0;
            iPlayWait = 0;
            SetExec(&操作マクロ::PlaySlow);
            break;
        case kDelete:
            if (bTemporary) {  // nothing of it was kept
                bTemporary = false;
                iResult = 3;
                break;
            }
            if (!DeleteSelected()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            // When the last macro is gone there is no list to go back to.
            if (mapMacros.empty())
                iResult = 3;
            else
                SetExec(&操作マクロ::BrowseList);
            break;
        case kRunStepwise:
            iPlayPos = 0;
            SetExec(&操作マクロ::PlayStepwise);
            break;
        case kRename:
            SetExec(&操作マクロ::Rename);
            break;
        case kCopyNotation:
            if (!CopyAsNotation()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            SetExec(&操作マクロ::NotationShown);
            break;
        case kBackedOut:
            SetExec(&操作マクロ::BrowseList);
            break;
        default:
            break;
    }
    return true;
}

// ---- playback -----------------------------------------------------------------------------------------

// Applies the code at iPlayPos like a player's turn: to the cube and into the history.
bool 操作マクロ::PlayStep(bool withSound) {
    操作マクロ情報* macro = Selected();
    if (macro == nullptr) return true;
    char code[5];
    // iPlayPos is a byte offset into the codes, advanced by 4 for each code played.
    CopyText(code, macro->szCodes + iPlayPos, 4);
    if (!面管理::GetInstance()->ApplyCode(code)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The history gets the same code the cube was turned by.
    操作履歴::GetInstance()->Add(code);
    iPlayPos += 4;
    if (withSound) 効果音::GetInstance()->PlayTurnSound();
    return true;
}

bool 操作マクロ::RunAtOnce() {
    // Plays every code silently and then sounds once; the condition keeps each 4-byte read within
    // the codes field.
    操作マクロ情報* macro = Selected();
    iPlayPos = 0;
    while (macro != nullptr && iPlayPos + 4 <= kCodesSize - 1 && macro->szCodes[iPlayPos] != '\0') {
        if (!PlayStep(false)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    iPlayPos = 0;
    効果音::GetInstance()->PlayTurnSound();
    return true;
}

bool 操作マクロ::FinishPlayback(bool withSound) {
    // Rewinds the position and the wait, and ends playback with 3.
    iPlayPos = 0;
    iPlayWait = 0;
    if (withSound) 効果音::GetInstance()->PlayTurnSound();
    iResult = 3;
    return true;
}

bool 操作マクロ::DrawPlayback(bool withHistory) {
    if ((withHistory && !操作履歴::GetInstance()->Draw()) || !矢印カーソル::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

static bool AtEnd(const 操作マクロ情報* macro, int position) {
    // The end is a missing macro, a code that would run past kCodesSize - 1, or a terminator at
    // the position.
    return macro == nullptr || position + 4 > 操作マクロ::kCodesSize - 1 || macro->szCodes[position] == '\0';
}

bool 操作マクロ::PlayPerFrame() {
    // One code per call with no sound; the call after the last code ends playback with a single
    // turn sound.
    if (AtEnd(Selected(), iPlayPos)) return FinishPlayback(true) && DrawPlayback(false);
    return PlayStep(false) && DrawPlayback(true);
}

bool 操作マクロ::PlaySlow() {
    // With kSlowWait 60, 60 waiting calls pass before each turn, so turns come 61 calls apart,
    // each with its sound.
    if (iPlayWait < kSlowWait) {
        ++iPlayWait;
        return DrawPlayback(true);
    }
    iPlayWait = 0;
    if (AtEnd(Selected(), iPlayPos)) return FinishPlayback(false);
    return PlayStep(true) && DrawPlayback(true);
}

bool 操作マクロ::PlayStepwise() {
    int button, x, y, action;
    // A turn per left release taken from the mouse log, or per press or repeat of C; each call
    // takes at most one log entry, so other entries wait for later calls.
    bool step = TakeMouse(button, x, y, action) && action == platform::kMouseRelease && button == platform::kMouseLeft;
    step = KeyPressedOrRepeated(platform::kPadC) || step;
    if (!step) return DrawPlayback(true);
    if (AtEnd(Selected(), iPlayPos)) return FinishPlayback(false);
    return PlayStep(true) && DrawPlayback(true);
}

// ---- delete and rename ----------------------------------------------------------------------------------

bool 操作マクロ::DeleteSelected() {
    // Nothing to delete when nothing is selected; a temporary macro is handled by MacroMenu before
    // this is called.
    const std::string* name = SelectedName();
    if (name == nullptr) return true;
    操作マクロ情報& macro = mapMacros[*name];
    // The picture goes first: a macro that stays must keep its file.
    if (macro.iImageHandle != -1 && !FreePicture(macro.iImageHandle)) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    macro.iImageHandle = -1;
    platform::RemoveFile(PicturePath(kPictureFolder, macro.iImageId).c_str());  // a missing file is no matter
    // The name is erased only after the picture is freed and its file removed; ListChanged then
    // goes back to the top and saves.
    mapMacros.erase(*name);
    ListChanged();
    return true;
}

// After a macro came, went or took a new name: the list from its top, and the file saved.
void 操作マクロ::ListChanged() {
    // iMacroCount follows the map size before the list is rebuilt from the top.
    iMacroCount = static_cast<int>(mapMacros.size());
    SelectFirst();
    BuildListText();
    RebuildSelection();
    if (!Save()) REPORT_ERROR(kGotFalse);  // told to the player, who plays on
}

bool 操作マクロ::Rename() {
    // The same input as EnterName, drawn over the list; a cancelled or empty entry goes back to
    // the menu.
    if (!DrawList() || !DrawSelectedContent() || !DrawFilledRectangle(10, 400, 480, 470, kBlack) ||
        !DrawRectangleFrame(10, 400, 480, 470, kWhite) ||
        !DrawPlainText(25, 405, Tr("操作マクロの名前を入力してEnterキーを押して下さい"), kWhite) ||
        !DrawPlainText(25, 425, Tr("キャンセルする場合はESCキーを押して下さい"), kWhite)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int result = platform::InputLine(25, 445, kNameBytes, szNameInput, true);
    if (result == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    bool ok = true;
    if (result == platform::kInputEntered && szNameInput[0] != '\0')
        ok = RenameTo(StorableName(szNameInput).c_str());
    else
        SetExec(&操作マクロ::MacroMenu);
    DrainMouseLog();
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作マクロ::RenameTaken() {
    return BoxOverList(&操作マクロ::Rename);
}

// The message box over the list until it is dismissed, then the state next.
bool 操作マクロ::BoxOverList(StateFunction next) {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (!DrawList() || !DrawSelectedContent() || !box->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (box->iResult == 3) SetExec(next);
    return true;
}

bool 操作マクロ::RenameTo(const char* name) {
    // A name already in the map is refused with a message, and RenameTaken asks again once the box
    // is dismissed.
    if (mapMacros.count(name)) {
        if (!ShowSmallMessage(Tr("その名前は既に存在します"))) return false;
        SetExec(&操作マクロ::RenameTaken);
        return true;
    }
    // A temporary macro joins the map only here, under its new name.
    if (bTemporary) return KeepTemporary(name);
    const std::string* old = SelectedName();
    if (old == nullptr) return true;
    // Copied out before the erase, since the entry holding it goes with the erase.
    操作マクロ情報 macro = mapMacros[*old];
    mapMacros.erase(*old);
    mapMacros.emplace(name, macro);  // the picture keeps its number
    ListChanged();
    SetExec(&操作マクロ::BrowseList);
    return true;
}

// The cube on screen is the position the codes solve: its picture is the macro's.
bool 操作マクロ::KeepTemporary(const char* name) {
    操作マクロ情報 macro = temporary;
    TakePicture(macro);
    mapMacros.emplace(name, macro);
    bTemporary = false;
    ListChanged();
    SetExec(&操作マクロ::BrowseList);
    return true;
}

bool 操作マクロ::OpenTemporary(const char* name, const std::string& codes, const std::string& notation) {
    // Cleared first so that no picture or number of an earlier macro carries over to the temporary
    // one.
    temporary = 操作マクロ情報{};
    CopyText(temporary.szCodes, codes);
    sTemporaryName = name;
    sTemporaryNotation = notation;
    bTemporary = true;
    // Shows codes from outside the map as a one-entry list and goes straight to the menu; nothing
    // of it is saved unless it is renamed.
    ForgetPointerRequests();
    SelectFirst();
    BuildListText();
    RebuildSelection();
    iResult = 0;
    SetExec(&操作マクロ::MacroMenu);
    return true;
}

// ---- macros won as rewards ----------------------------------------------------------------------------------

bool 操作マクロ::AddAcquiredMacro(const char* name, int imageNumber, const char* codes, bool& bAlreadyHad) {
    // A name already held leaves the map alone and only sets bAlreadyHad; the call returns true
    // either way.
    if (mapMacros.count(name)) {
        bAlreadyHad = true;
        return true;
    }
    bAlreadyHad = false;
    platform::MakeDirectory(kPictureFolder);
    操作マクロ情報 macro;
    macro.iImageId = FreeImageId();
    // The award picture in the chosen colours and symbols is copied under a fresh number in the
    // macro folder, so deleting the macro later removes only the copy.
    std::string source = PicturePath(設定::GetInstance()->PictureSetPath(kAwardPictureFolder).c_str(), imageNumber);
    std::string copy = PicturePath(kPictureFolder, macro.iImageId);
    if (platform::CopyFile(source.c_str(), copy.c_str()) != 0) {
        // The macro is still the player's; only its picture is missing.
        REPORT_ERROR("獲得マクロ画像をコピーできませんでした：%s", source.c_str());
    } else {
        macro.iImageHandle = LoadPicture(copy.c_str());
        if (macro.iImageHandle == -1) REPORT_ERROR(kGotNg);
    }
    CopyText(macro.szCodes, codes);
    mapMacros.emplace(name, macro);
    SelectFirst();
    iMacroCount = static_cast<int>(mapMacros.size());
    if (!Save()) REPORT_ERROR(kGotFalse);  // told to the player, who plays on
    return true;
}

void 操作マクロ::RedrawAwardPictures() {
    std::string folder = 設定::GetInstance()->PictureSetPath(kAwardPictureFolder);
    // Only a held macro with an award's name and exactly its codes gets a new picture; a renamed
    // one, or one with other codes, keeps its own.
    for (const auto& [number, award] : 獲得操作マクロ情報リスト::GetInstance()->mapMacros) {
        auto held = mapMacros.find(award->szName);
        if (held == mapMacros.end() || std::strcmp(held->second.szCodes, award->szCodes) != 0) continue;
        操作マクロ情報& macro = held->second;
        std::string source = PicturePath(folder.c_str(), award->iImageNo);
        std::string copy = PicturePath(kPictureFolder, macro.iImageId);
        // Through a temporary: the picture it had stays until the new one is whole.
        std::string part = copy + ".tmp";
        platform::RemoveFile(part.c_str());  // one a crash left behind
        if (platform::CopyFile(source.c_str(), part.c_str()) != 0 ||
            platform::RenameFile(part.c_str(), copy.c_str()) != 0) {
            platform::RemoveFile(part.c_str());
            REPORT_ERROR("獲得マクロ画像をコピーできませんでした：%s", source.c_str());
            continue;
        }
        // The old handle is freed only after the file has been replaced.
        if (macro.iImageHandle != -1) FreePicture(macro.iImageHandle);
        macro.iImageHandle = LoadPicture(copy.c_str());
        if (macro.iImageHandle == -1) REPORT_ERROR(kGotNg);
    }
}

bool 操作マクロ::GetMacroImage(const char* name, int& handle) {
    if (name == nullptr || name[0] == '\0') {
        REPORT_ERROR(kGotZero);
        return false;
    }
    auto it = mapMacros.find(name);
    if (it == mapMacros.end()) {
        REPORT_ERROR("キーが見つからない");
        return false;
    }
    // The handle is returned as stored, which is -1 for a macro loaded without its picture.
    handle = it->second.iImageHandle;
    return true;
}

// ---- notation ------------------------------------------------------------------------------------------

bool 操作マクロ::StartFromNotation(const std::string& codes) {
    // Makes a macro from codes given from outside, without the history; bFromNotation makes
    // EnterName and CreateMacro skip the range and end with 3.
    CopyText(szNewCodes, codes);
    if (!ShowImagePosition()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    bFromNotation = true;
    iResult = 0;
    SetExec(&操作マクロ::EnterName);
    return true;
}

// The selected macro onto the clipboard as notation, and into the message box.
bool 操作マクロ::CopyAsNotation() {
    const 操作マクロ情報* macro = Selected();
    if (macro == nullptr) return true;
    std::string text, error, message;
    // The length is bounded by the field; each of the three outcomes becomes the message, and the
    // box is set up here for NotationShown to run.
    if (!記法::FromCodes(macro->szCodes, strnlen(macro->szCodes, kCodesSize), text, error)) {
        message = std::string(Tr("《記法にできません》")) + "\n" + error;
    } else if (platform::SetClipboardText(text.c_str()) == -1) {
        message = std::string(Tr("《クリップボードに書けませんでした》")) + "\n" + 記法::Wrapped(text);
    } else {
        message = std::string(Tr("《記法でコピーしました》")) + "\n" + 記法::Wrapped(text);
    }
    メッセージボックス* box = メッセージボックス::GetInstance();
    box->UseLargeLayout();
    if (!box->SetText(message.c_str(), static_cast<int>(message.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作マクロ::NotationShown() {
    return BoxOverList(&操作マクロ::BrowseList);
}
