// The one-time offer at start-up to install partner software: a panel with a
// text, two links and OK / Cancel, laid out by バンドルソフト/バンドルソフト.ini.
// Every outcome goes to a result file, whose presence keeps the offer away.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "data/初期化ファイル.h"

class バンドルソフト : public シングルトン<バンドルソフト>, public 実行切替<バンドルソフト> {
public:
    struct Link {
        int iX = 0, iY = 0;
        char szText[128] = {};
        int iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;  // the clickable box
        int iColor = 0;                                    // set by the pointer every frame
    };
    struct Button {
        int iX1 = 0, iY1 = 0, iX2 = 0, iY2 = 0;
        int iCaptionX = 0, iCaptionY = 0;
        char szCaption[16] = {};
        int iColor = 0;  // set by the pointer every frame
    };
    enum { kOk, kCancel };

    bool Init();
    bool Offer();
    void AddResultLine(const char* line);
    bool WriteResultFile();

    // Reads "major.minor/major.minor/..." into mapVersions.
    bool ParseVersions(const char* list);
    // Copies value into szBody with "@" as a line break and a wrap every
    // iWrapWidth bytes, never splitting a double-byte character.
    bool PrepareBody(const char* value);
    void PlaceLinkBoxes();

    static const char* ShellResultLine(int result);

    int iBackX1 = 0, iBackY1 = 0, iBackX2 = 0, iBackY2 = 0;
    int iBackColor = 0;
    int hLabelFont = 0;
    int iLabelX = 0, iLabelY = 0;
    char szLabel[128] = {};
    int iLabelColor = 0, iLabelEdgeColor = 0;
    int iBodyX1 = 0, iBodyY1 = 0, iBodyX2 = 0, iBodyY2 = 0;
    int iBodyPanelColor = 0, iBodyFrameColor = 0;
    int hBodyFont = 0;
    int iBodyX = 0, iBodyY = 0;
    int iWrapWidth = 0;
    char szBody[1024] = {};
    int iBodyColor = 0, iBodyEdgeColor = 0;
    Link aLinks[2];
    int iLinkColor = 0;
    int iLinkPointColor = 0;
    int iLinkCharSize = 0;
    int hButtonFont = 0;
    Button aButtons[2];
    int iButtonColor = 0, iButtonPointColor = 0, iButtonFrameColor = 0, iCaptionColor = 0;
    char szResultFile[64] = {};
    char szModule[64] = {};
    char szOption[64] = {};
    char szClsid1[128] = {};
    char szClsid2[128] = {};
    char szSubKey[128] = {};
    std::multimap<int, int> mapVersions;  // major -> minor, in written order within a major
    std::vector<std::string> aResultLines;

private:
    bool ReadSettings(初期化ファイル& ini);
    bool ReadLayout(初期化ファイル& ini);
    bool ReadBody(初期化ファイル& ini);
    bool ReadLinksAndButtons(初期化ファイル& ini);
    bool ReadFiles(初期化ファイル& ini);
    bool CheckVersion();
    bool AlreadyInstalled();
    void Finish();

    bool DrawOffer();
    bool DrawLink(const Link& link);
    bool DrawButton(const Button& button);
    bool HandleInput();
    void Install();
    void OpenLink(const Link& link);
    void FollowPointer(int x, int y);
};
