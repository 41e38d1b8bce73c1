// Operation macros: named runs of at most 100 operation codes cut out of the
// history, each with a picture of the cube position it solves. This object
// makes them (range choosing, naming, the picture), keeps them in
// data/操作マクロ.csv, lists them and plays them back.
#pragma once

#include <map>
#include <string>

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "data/マウス.h"
#include "ui/CommandWindow.h"

struct 操作マクロ情報 {
    int iImageId = 0;        // names the picture file data/マクロ画像/<iImageId>.bmp
    int iImageHandle = -1;   // -1: the picture could not be loaded
    char szCodes[512] = {};  // 4-byte codes back to back
};

class 操作マクロ : public シングルトン<操作マクロ>, public 実行切替<操作マクロ> {
public:
    static constexpr int kMaxOperations = 100;
    static constexpr int kCodesSize = 512;
    static constexpr int kListLines = 20;
    static constexpr int kNameBytes = 46;

    操作マクロ();
    ~操作マクロ() override;

    bool Load();
    bool Save();

    // ---- making a macro ----
    bool ChooseRange();
    bool WaitMessage();
    bool EnterName();
    bool NameTaken();
    bool CreateMacro(const char* name);
    bool ReapplyCodes();
    // The list and range choosing share the pointer requests: each starts
    // without those left over from the other.
    void ForgetPointerRequests();

    // ---- the list and playback ----
    bool OpenList();
    bool BrowseList();
    bool MacroMenu();
    bool PlayPerFrame();
    bool PlaySlow();
    bool PlayStepwise();
    bool Rename();
    bool RenameTaken();
    bool DrawList();
    bool DrawSelectedContent();
    bool DeleteSelected();
    // Applies and logs every code of the selected macro within the frame.
    bool RunAtOnce();
    bool RenameTo(const char* name);
    bool AddAcquiredMacro(const char* name, int imageNumber, const char* codes, bool& bAlreadyHad);
    // The award macros the player holds (their name and codes as awarded)
    // take their pictures again in the colours and symbols chosen now; a
    // macro the player made keeps its own.
    void RedrawAwardPictures();

    // ---- notation ----
    // Makes a macro of codes read from notation: the cube shows the position
    // the codes solve, and the name is asked as for a macro from the history
    // (EnterName); iResult 3 when it is stored or the naming is cancelled,
    // the cube as it was either way.
    bool StartFromNotation(const std::string& codes);
    // State after the macro menu's "記法でコピー": the notation in the message box.
    bool NotationShown();
    bool GetMacroImage(const char* name, int& handle);

    // ---- a temporary macro ----
    // Shows codes in the list as the only macro, under name, with their
    // notation, and opens its menu: it plays back as any macro, and a new
    // name keeps it among the player's macros (the naming rules of any
    // macro); deleting it, or opening the list again, forgets it.
    bool OpenTemporary(const char* name, const std::string& codes, const std::string& notation);

    // The selected macro (iListTop + iListCursor in name order), or null.
    const std::string* SelectedName() const;
    操作マクロ情報* Selected();
    // A name the macro file can hold: "," and "#" become "，" and "＃".
    static std::string StorableName(const char* name);
    // A name as the player reads it: an award macro's in the player's
    // language (the file keeps the name it was awarded under), the player's
    // own as typed.
    static const char* ShownName(const char* name);

    CommandWindow cmdWindow;
    std::map<std::string, 操作マクロ情報> mapMacros;
    char szNewCodes[kCodesSize] = {};
    char aszContent[5][kCodesSize] = {};
    char szNameInput[64] = {};
    bool bEndChosen = false;
    bool bFromNotation = false;  // the macro being named was read from notation
    int iMacroCount = 0;
    char szListText[1024] = {};
    int iListCursor = 0;
    int iListTop = 0;
    int iListSelTop = 26;
    int iListSelBottom = 46;
    int iPlayPos = 0;
    int iPlayWait = 0;
    int iSelImage = -1;
    ListMouse mouse;  // over the history panel while choosing a range, over the list after
    bool bCloseRequest = false;
    bool bTemporary = false;  // the list shows the temporary macro alone
    std::string sTemporaryName;
    std::string sTemporaryNotation;
    操作マクロ情報 temporary;

private:
    bool ReadListMouse();
    bool ConfirmRange();
    bool CancelRange();
    bool BuildMacro();
    bool ShowImagePosition();
    bool CopyAsNotation();
    bool BoxOverList(StateFunction next);
    void BuildContent(const char* codes, const char* heading);
    bool DrawContent();
    bool DrawNameBox();
    void BuildListText();
    void RebuildSelection();
    void SelectFirst();
    bool ListDown();
    bool ListUp();
    bool PlayStep(bool withSound);
    bool FinishPlayback(bool withSound);
    bool DrawPlayback(bool withHistory);
    int FreeImageId() const;
    // The picture of the perspective views as they are now, under a free number.
    void TakePicture(操作マクロ情報& macro);
    bool KeepTemporary(const char* name);
    bool ShowSmallMessage(const char* text);
    bool KeepUnreadableFile();
};
