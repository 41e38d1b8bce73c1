// The partner software offer: when it is skipped, what it shows, what each
// answer starts and records.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/フォントリスト.h"
#include "offer/バンドルソフト.h"
#include "support/GameTest.h"

namespace {

using platform::kMouseLeft;
using platform::kMouseRight;

// Tests the partner software offer. Init reads a settings file, which Init here rebuilds from
// DefaultSettings as Shift-JIS key=value lines ending in CRLF. It then checks the result file, the
// Windows version and registry keys, and either finishes with iResult 3 and no pExec, or sets
// pExec to Offer for the panel. Each Execute frame reads the pointer, highlights buttons and
// links, draws the panel and acts on a left release. OK starts the installer, Cancel records a
// refusal, and a link opens a web page or a file under the offer folder. Answers go to the result
// file, and a result file that already holds a line makes later starts skip the offer.
const char* const kResultFile = "バンドルソフト/確認結果.txt";
const char* const kUnsupported = "OSが対応しいていないため、バンドルソフトのインストールは行いませんでした";
const char* const kWindows10 = "対応OSです（Windows 10/Windows 11）";

struct Entry {
    std::string key, value;
};

// Every key in the order the game reads them.
std::vector<Entry> DefaultSettings() {
    return {
        {"背景X1Y1", "0,0"},
        {"背景X2Y2", "960,720"},
        {"背景色", "101830"},
        {"ラベルフォント名", "バンドルラベル"},
        {"ラベルXY", "100,90"},
        {"ラベル", "ご案内"},
        {"ラベル色", "FFFFFF"},
        {"ラベル縁色", "000000"},
        {"本文背景X1Y1", "100,140"},
        {"本文背景X2Y2", "860,520"},
        {"本文背景色", "0000FF"},
        {"本文枠色", "FFFFFF"},
        {"本文フォント名", "バンドル本文"},
        {"本文XY", "130,170"},
        {"折り返し桁数", "40"},
        {"本文", "いっしょに使えるソフトです。@入れてみますか"},
        {"本文色", "FFFFFF"},
        {"本文縁色", "000000"},
        {"リンク1XY", "100,200"},
        {"リンク1", "https://www.libsdl.org/"},
        {"リンク2XY", "100,300"},
        {"リンク2", "バンドルソフト/お読みください.txt"},
        {"リンク色", "FFF080"},
        {"リンクポイント色", "4060E0"},
        {"リンク文字サイズ", "8"},
        {"ボタンフォント名", "バンドルボタン"},
        {"OKボタンX1Y1", "270,560"},
        {"OKボタンX2Y2", "450,612"},
        {"OKボタン名XY", "306,577"},
        {"OKボタン名", "インストール"},
        {"キャンセルボタンX1Y1", "510,560"},
        {"キャンセルボタンX2Y2", "690,612"},
        {"キャンセルボタン名XY", "555,577"},
        {"キャンセルボタン名", "やめておく"},
        {"ボタン背景色", "203070"},
        {"ボタンポイント色", "C04040"},
        {"ボタン枠色", "FFFFFF"},
        {"ボタン名色", "FFFFE0"},
        {"バンドルソフト確認結果ファイル名", kResultFile},
        {"モジュール名", "バンドルソフト/setup.sh"},
        {"オプション", "--quiet"},
        {"CLSID1", "CLSID\\{A1}"},
        {"CLSID2", "CLSID\\{B2}"},
        {"レジストリサブキー", "Software\\Solarit\\Partner"},
        {"対応OS", "6.1/6.2/6.3/10.0"},
    };
}

// Link boxes of the settings above: (x - 20, y) wide 8 px a byte, 16 px high.
constexpr int kLink1[4] = {80, 200, 80 + 23 * 8, 216};
constexpr int kLink2[4] = {80, 300, 80 + 33 * 8, 316};  // 33 bytes in Shift-JIS
// The button background, button highlight and link highlight colours of the settings, as integers
// to compare with iColor.
constexpr int kButton = 0x203070, kButtonPoint = 0xC04040, kLinkPoint = 0x4060E0;

class OfferTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Init looks up font names in the font list, so the list is loaded before any Init.
        test::CopyFromRepository("data/フォントリスト.csv");
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        settings = DefaultSettings();
    }

    void Set(const std::string& key, const std::string& value) {
        // Replaces the value of every entry with this key. An unknown key adds nothing.
        for (Entry& e : settings)
            if (e.key == key) e.value = value;
    }
    void Remove(const std::string& key) {
        std::erase_if(settings, [&](const Entry& e) { return e.key == key; });
    }
    bool Init() {
        std::string text;
        // The settings file is rewritten on every call. GetInstance may return an instance that
        // was already started, so tests that start twice delete the instance first.
        for (const Entry& e : settings) text += e.key + "=" + e.value + "\r\n";
        test::WriteSjis("バンドルソフト/バンドルソフト.ini", text);
        offer = バンドルソフト::GetInstance();
        return offer->Init();
    }
    // The panel on a Windows 10 machine.
    void ShowOffer() {
        // Windows 10 is in the default version list, and no result file or registry key is set, so
        // Init ends in the panel with no answer yet.
        fake::SetWindowsVersion(10, 0);
        ASSERT_TRUE(Init());
        ASSERT_EQ(offer->pExec, &バンドルソフト::Offer);
        ASSERT_EQ(offer->iResult, 0);
        fake::ClearReports();  // the missing result file's open
    }
    bool Frame() {
        // Clearing the draw log first leaves only this frame's drawing in it.
        fake::ClearDrawLog();
        return offer->Execute();
    }
    void ReleaseAt(int x, int y, int button = kMouseLeft) { fake::PushMouse(button, x, y, platform::kMouseRelease); }
    int Font(const char* identifier) {
        // The handle stays -1 if GetFont finds no such font.
        int handle = -1;
        フォントリスト::GetInstance()->GetFont(test::Sjis(identifier).c_str(), handle);
        return handle;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::string& l : offer->aResultLines) lines.push_back(test::Utf8(l));
        return lines;
    }

    std::vector<Entry> settings;
    バンドルソフト* offer = nullptr;
};

// ---- when the offer is skipped -----------------------------------------------------

TEST_F(OfferTest, AnAnswerOnRecordSkipsEverything) {
    fake::SetWindowsVersion(10, 0);
    // A recorded answer makes Init finish with iResult 3 and no panel. It neither rewrites the
    // file nor calls the shell.
    test::WriteSjis(kResultFile, "インストールを止めました\n");
    ASSERT_TRUE(Init());
    EXPECT_EQ(offer->iResult, 3);
    EXPECT_EQ(offer->pExec, nullptr);
    EXPECT_TRUE(offer->aResultLines.empty());
    EXPECT_EQ(test::ReadUtf8(kResultFile), "インストールを止めました\n") << "nothing is written";
    EXPECT_TRUE(fake::ShellCalls().empty());
}

TEST_F(OfferTest, AnEmptyResultFileIsNoAnswer) {
    // A zero-byte result file counts as no answer, so the panel is shown.
    test::WriteBytes(kResultFile, "");
    ShowOffer();
}

TEST_F(OfferTest, AnUnsupportedWindowsIsRecordedOnceAndNeverAskedAgain) {
    // With no version set by the test, the reported Windows is outside 対応OS. Init records the
    // unsupported line and finishes.
    ASSERT_TRUE(Init());
    EXPECT_EQ(offer->iResult, 3);
    EXPECT_EQ(offer->pExec, nullptr);
    EXPECT_EQ(test::ReadUtf8(kResultFile), std::string(kUnsupported) + "\n");

    バンドルソフト::DeleteInstance();
    fake::ClearReports();
    // The second start finds that line, skips, writes nothing more and reports nothing.
    ASSERT_TRUE(Init());
    EXPECT_EQ(offer->iResult, 3);
    EXPECT_TRUE(offer->aResultLines.empty());
    EXPECT_EQ(test::ReadUtf8(kResultFile), std::string(kUnsupported) + "\n");
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(OfferTest, EachListedVersionHasItsLine) {
    struct Case {
        int major, minor;
        const char* line;
    };
    const Case cases[] = {
        {6, 1, "対応OSです（Windows 7）"},
        {6, 2, "対応OSです（Windows 8）"},
        {6, 3, "対応OSです（Windows 8.1）"},
        {10, 0, kWindows10},
        {6, 0, "対応OSです"},
        {10, 1, "対応OSです"},
        {5, 1, "対応OSです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        バンドルソフト::DeleteInstance();
        // The list adds 5.1, 6.0 and 10.1. Versions in the list without a name of their own get
        // the plain supported line.
        Set("対応OS", "5.1/6.0/6.1/6.2/6.3/10.0/10.1");
        fake::SetWindowsVersion(c.major, c.minor);
        ASSERT_TRUE(Init());
        EXPECT_EQ(offer->pExec, &バンドルソフト::Offer);
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
        // A supported version writes nothing at Init. Only the answer given on the panel is
        // written.
        EXPECT_FALSE(test::Exists(kResultFile)) << "the panel decides what is written";
    }
}

TEST_F(OfferTest, AnInstalledPartnerIsRecordedAndSkipsThePanel) {
    struct Case {
        std::vector<std::string> classesRoot;
        std::vector<std::string> currentUser;
        const char* line;
    };
    const Case cases[] = {
        {{"CLSID\\{A1}"}, {}, "既にインストールされています（JWord Plugin 1.x系）"},
        {{"CLSID\\{B2}"}, {}, "既にインストールされています（JWord Plugin 2.x系 及び E START アプリ 2.x系 3.x系）"},
        {{}, {"Software\\Solarit\\Partner"}, "既にインストールされています（E START アプリ 4.x系）"},
        // The first key found wins.
        {{"CLSID\\{B2}", "CLSID\\{A1}"},
         {"Software\\Solarit\\Partner"},
         "既にインストールされています（JWord Plugin 1.x系）"},
        // A current-user key is opened, never read as a classes-root one.
        {{"Software\\Solarit\\Partner"}, {"CLSID\\{A1}"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "not installed");
        fake::Reset();
        バンドルソフト::DeleteInstance();
        test::RemoveFile(kResultFile);
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        fake::SetWindowsVersion(10, 0);
        // Classes-root keys are made readable and current-user keys openable. Each case resets the
        // fakes, so keys from earlier cases do not carry over.
        for (const std::string& key : c.classesRoot) fake::SetClassesRootKeyReadable(key);
        for (const std::string& key : c.currentUser) fake::SetCurrentUserKeyOpenable(key);
        ASSERT_TRUE(Init());
        if (c.line == nullptr) {
            EXPECT_EQ(offer->pExec, &バンドルソフト::Offer);
            EXPECT_FALSE(test::Exists(kResultFile));
            continue;
        }
        EXPECT_EQ(offer->iResult, 3);
        // The file holds the version line followed by the installed line.
        EXPECT_EQ(test::ReadUtf8(kResultFile), std::string(kWindows10) + "\n" + c.line + "\n");
    }
}

// ---- reading the settings -------------------------------------------------------------

TEST_F(OfferTest, SupportedVersionsAreOrderedByMajorOnly) {
    struct Case {
        const char* list;
        std::vector<std::pair<int, int>> pairs;
    };
    const Case cases[] = {
        {"6.1/6.2/6.3/10.0", {{6, 1}, {6, 2}, {6, 3}, {10, 0}}},
        {"10.0/6.3/6.1/10.2/6.2", {{6, 3}, {6, 1}, {6, 2}, {10, 0}, {10, 2}}},
        {"6.1/6.1", {{6, 1}, {6, 1}}},
        {"7/6.1", {{-1, 7}, {6, 1}}},
        {"123456.654321", {{123456, 654321}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        バンドルソフト::DeleteInstance();
        offer = バンドルソフト::GetInstance();
        ASSERT_TRUE(offer->ParseVersions(c.list));
        std::vector<std::pair<int, int>> pairs(offer->mapVersions.begin(), offer->mapVersions.end());
        EXPECT_EQ(pairs, c.pairs);
    }
}

TEST_F(OfferTest, AVersionNumberOfSevenCharactersFailsTheStart) {
    // Each list has a number part of seven characters, and each makes Init fail with a size
    // report.
    for (const char* list : {"6.1/1000000.0", "6.1234567", "6.1/1000000"}) {
        SCOPED_TRACE(list);
        fake::ClearReports();
        バンドルソフト::DeleteInstance();
        Set("対応OS", list);
        fake::SetWindowsVersion(6, 1);
        EXPECT_FALSE(Init());
        EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"サイズ超過 @ バンドルソフト.cpp"});
    }
}

TEST_F(OfferTest, BodyTextBreaksAtMarksAndWrapsWithoutSplittingCharacters) {
    struct Case {
        const char* name;
        std::string value;  // UTF-8
        int wrap;
        std::string prepared;
    };
    const std::string fifty(50, 'a');
    const Case cases[] = {
        {"mark", "一行目@二行目@@四行目", 100, "一行目\n二行目\n\n四行目"},
        {"50 bytes at 40", fifty, 40, std::string(40, 'a') + "\n" + std::string(10, 'a')},
        {"double-byte at the edge", std::string(39, 'a') + "あい", 40, std::string(39, 'a') + "あ\nい"},
        {"a mark resets the column", "ab@" + std::string(5, 'c'), 4, "ab\ncccc\nc"},
        // The full-width space ends in the byte of "@": it stays a character.
        {"full-width space", "ア　イ", 100, "ア　イ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        バンドルソフト::DeleteInstance();
        offer = バンドルソフト::GetInstance();
        offer->iWrapWidth = c.wrap;
        ASSERT_TRUE(offer->PrepareBody(test::Sjis(c.value).c_str()));
        EXPECT_EQ(test::Utf8(offer->szBody), c.prepared);
    }
}

TEST_F(OfferTest, BodyTextStopsAt1023Bytes) {
    struct Case {
        const char* name;
        std::string value;
        std::size_t length;
    };
    const Case cases[] = {
        {"single bytes", std::string(2000, 'a'), 1023},
        {"a double-byte character that would end at 1024", std::string(1022, 'a') + test::Sjis("あ"), 1022},
        {"a wrap line feed at the limit", std::string(1023, 'a') + "b", 1023},
        {"a lone lead byte at the end", "ab\x82", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        バンドルソフト::DeleteInstance();
        offer = バンドルソフト::GetInstance();
        offer->iWrapWidth = 1023;
        ASSERT_TRUE(offer->PrepareBody(c.value.c_str()));
        EXPECT_EQ(std::string(offer->szBody), c.value.substr(0, c.length));
    }
}

TEST_F(OfferTest, ACharacterLengthFailureFailsTheStart) {
    fake::SetWindowsVersion(10, 0);
    // Failing the third character-length call makes Init fail, with the report chain running from
    // the character layer up to the offer.
    fake::FailCall("CharByteCount", 3);
    EXPECT_FALSE(Init());
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 文字.cpp", "falseを取得しました @ バンドルソフト.cpp"}));
}

TEST_F(OfferTest, LinkBoxesFollowTheTextLengthInBytes) {
    offer = バンドルソフト::GetInstance();
    offer->aLinks[0].iX = 100;
    offer->aLinks[0].iY = 200;
    std::string thirty(30, 'x');
    std::copy(thirty.begin(), thirty.end(), offer->aLinks[0].szText);
    offer->iLinkCharSize = 8;
    // The box starts 20 px left of the text. Its width is the byte count times iLinkCharSize, 30 ×
    // 8 = 240, and its height is 16 px, giving 80 to 320 and 200 to 216.
    offer->PlaceLinkBoxes();
    const auto& link = offer->aLinks[0];
    EXPECT_EQ((std::vector<int>{link.iLeft, link.iTop, link.iRight, link.iBottom}),
              (std::vector<int>{80, 200, 320, 216}));

    // Read from the file, Japanese text counts its Shift-JIS bytes.
    バンドルソフト::DeleteInstance();
    // From the file, link 2's 33 Shift-JIS bytes give a right edge of 80 + 264 = 344.
    ShowOffer();
    const auto& read = offer->aLinks[1];
    EXPECT_EQ((std::vector<int>{read.iLeft, read.iTop, read.iRight, read.iBottom}),
              (std::vector<int>(std::begin(kLink2), std::end(kLink2))));
}

TEST_F(OfferTest, SettingsProblemsFailTheStart) {
    struct Case {
        const char* name;
        std::string key, value;  // an empty value removes the key
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"first key", "背景X1Y1", "", {"0を取得しました @ バンドルソフト.cpp"}},
        {"body", "本文", "", {"0を取得しました @ バンドルソフト.cpp"}},
        {"link size", "リンク文字サイズ", "", {"0を取得しました @ バンドルソフト.cpp"}},
        {"result file", "バンドルソフト確認結果ファイル名", "", {"0を取得しました @ バンドルソフト.cpp"}},
        {"versions", "対応OS", "", {"0を取得しました @ バンドルソフト.cpp"}},
        {"pair with one value",
         "ラベルXY",
         "100",
         {"データ件数が不足しています @ 初期化ファイル.cpp", "0を取得しました @ バンドルソフト.cpp"}},
        {"unknown font",
         "本文フォント名",
         "ない書体",
         {"フォントの識別名が存在しません(ない書体) @ フォントリスト.cpp", "falseを取得しました @ バンドルソフト.cpp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = DefaultSettings();
        if (c.value.empty())
            Remove(c.key);
        else
            Set(c.key, c.value);
        fake::ClearReports();
        バンドルソフト::DeleteInstance();
        fake::SetWindowsVersion(10, 0);
        EXPECT_FALSE(Init());
        EXPECT_EQ(test::ReportChain(), c.chain);
    }
}

TEST_F(OfferTest, AMissingSettingsFileFailsTheStart) {
    offer = バンドルソフト::GetInstance();
    // No settings file was written, so the settings reader fails and Init returns false.
    EXPECT_FALSE(offer->Init());
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"0以外を取得しました @ 初期化ファイル.cpp",
                                                             "falseを取得しました @ バンドルソフト.cpp"}));
}

// ---- the panel --------------------------------------------------------------------------

TEST_F(OfferTest, DrawsThePanelInOrder) {
    ShowOffer();
    fake::SetPointer(5, 5);
    ASSERT_TRUE(Frame());  // the first frame's input colours the buttons
    ASSERT_TRUE(Frame());
    const std::string label = std::to_string(Font("バンドルラベル"));
    const std::string body = std::to_string(Font("バンドル本文"));
    const std::string button = std::to_string(Font("バンドルボタン"));
    // Drawing order: background, label, body fill, body frame, and body text with its mark turned
    // into a line feed. Then each link as fill, text, frame, with the text at its given x, 20 px
    // right of the box. Then each button as fill, name, frame.
    EXPECT_EQ(
        fake::DrawLog(),
        (std::vector<std::string>{
            "box 0 0 960 720 #101830 fill",
            "text 100 90 #FFFFFF edge #000000 font " + label + " \"ご案内\"",
            "box 100 140 860 520 #0000FF fill",
            "box 100 140 860 520 #FFFFFF frame",
            "text 130 170 #FFFFFF edge #000000 font " + body + " \"いっしょに使えるソフトです。\n入れてみますか\"",
            "box 80 200 264 216 #203070 fill",
            "text 100 200 #FFF080 edge #000000 font " + body + " \"https://www.libsdl.org/\"",
            "box 80 200 264 216 #FFFFFF frame",
            "box 80 300 344 316 #203070 fill",
            "text 100 300 #FFF080 edge #000000 font " + body + " \"バンドルソフト/お読みください.txt\"",
            "box 80 300 344 316 #FFFFFF frame",
            "box 270 560 450 612 #203070 fill",
            "text 306 577 #FFFFE0 edge #000000 font " + button + " \"インストール\"",
            "box 270 560 450 612 #FFFFFF frame",
            "box 510 560 690 612 #203070 fill",
            "text 555 577 #FFFFE0 edge #000000 font " + button + " \"やめておく\"",
            "box 510 560 690 612 #FFFFFF frame",
        }));
}

TEST_F(OfferTest, ADrawingOrPointerFailureFailsTheFrame) {
    struct Case {
        const char* operation;
        int nth;
        const char* first;
    };
    const Case cases[] = {
        {"DrawBox", 1, "NGを取得しました @ 図形.cpp"},
        {"DrawTextWithFont", 3, "NGを取得しました @ 文字.cpp"},
        {"GetPointer", 1, "NGを取得しました @ マウス.cpp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        fake::Reset();
        バンドルソフト::DeleteInstance();
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        ShowOffer();
        fake::FailCall(c.operation, c.nth);
        EXPECT_FALSE(Frame());
        // Whichever call fails, the chain begins with the lower layer's report and ends with the
        // offer's.
        std::vector<std::string> chain = test::ReportChain();
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(chain.front(), c.first);
        EXPECT_EQ(chain.back(), "falseを取得しました @ バンドルソフト.cpp");
    }
}

TEST_F(OfferTest, HighlightsFollowThePointer) {
    struct Step {
        const char* where;
        int x, y;
        int ok, cancel, link1, link2;
    };
    // Only a frame with the pointer over nothing clears every highlight. Pointing at a button
    // clears the other button but leaves links lit, and pointing at a link clears nothing. Box
    // edges count as outside: x 270 is OK's left edge, while 271,561 is inside.
    const Step steps[] = {
        {"nowhere", 5, 5, kButton, kButton, kButton, kButton},
        {"link 1", 150, 208, kButton, kButton, kLinkPoint, kButton},
        {"straight to link 2: link 1 stays lit", 150, 308, kButton, kButton, kLinkPoint, kLinkPoint},
        {"straight to OK: the links stay lit", 300, 580, kButtonPoint, kButton, kLinkPoint, kLinkPoint},
        {"straight to link 1: OK stays lit", 150, 208, kButtonPoint, kButton, kLinkPoint, kLinkPoint},
        {"Cancel", 600, 580, kButton, kButtonPoint, kLinkPoint, kLinkPoint},
        {"nowhere again", 5, 5, kButton, kButton, kButton, kButton},
        {"OK", 271, 561, kButtonPoint, kButton, kButton, kButton},
        {"OK's left border is outside", 270, 580, kButton, kButton, kButton, kButton},
        {"link 1's bottom border is outside", 150, kLink1[3], kButton, kButton, kButton, kButton},
        {"link 2's corner inside", kLink2[2] - 1, kLink2[3] - 1, kButton, kButton, kButton, kLinkPoint},
    };
    ShowOffer();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.where);
        fake::SetPointer(s.x, s.y);
        ASSERT_TRUE(Frame());
        EXPECT_EQ((std::vector<int>{offer->aButtons[バンドルソフト::kOk].iColor,
                                    offer->aButtons[バンドルソフト::kCancel].iColor, offer->aLinks[0].iColor,
                                    offer->aLinks[1].iColor}),
                  (std::vector<int>{s.ok, s.cancel, s.link1, s.link2}));
    }
}

TEST_F(OfferTest, ClicksOnABorderOrWithoutALeftReleaseDoNothing) {
    struct Case {
        const char* name;
        int button, x, y, action;
    };
    // Releases on a box edge, a right release and a left press all leave the offer open and call
    // no shell.
    const Case cases[] = {
        {"OK left", kMouseLeft, 270, 580, platform::kMouseRelease},
        {"OK right", kMouseLeft, 450, 580, platform::kMouseRelease},
        {"OK top", kMouseLeft, 300, 560, platform::kMouseRelease},
        {"OK bottom", kMouseLeft, 300, 612, platform::kMouseRelease},
        {"Cancel left", kMouseLeft, 510, 580, platform::kMouseRelease},
        {"Cancel bottom", kMouseLeft, 600, 612, platform::kMouseRelease},
        {"link 1 left", kMouseLeft, kLink1[0], 208, platform::kMouseRelease},
        {"link 2 right", kMouseLeft, kLink2[2], 308, platform::kMouseRelease},
        {"link 2 top", kMouseLeft, 150, kLink2[1], platform::kMouseRelease},
        {"right release on OK", kMouseRight, 300, 580, platform::kMouseRelease},
        {"left press on Cancel", kMouseLeft, 600, 580, platform::kMousePress},
    };
    ShowOffer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::PushMouse(c.button, c.x, c.y, c.action);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(offer->iResult, 0);
        EXPECT_TRUE(fake::ShellCalls().empty());
    }
    EXPECT_FALSE(test::Exists(kResultFile));

    // After all of that, one left release just inside OK's corner still ends the offer.
    ReleaseAt(271, 561);  // just inside OK's corner
    ASSERT_TRUE(Frame());
    EXPECT_EQ(offer->iResult, 3);
}

TEST_F(OfferTest, CancelRecordsTheAnswerAndTheOfferDoesNotReturn) {
    ShowOffer();
    ReleaseAt(600, 580);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(offer->iResult, 3);
    EXPECT_TRUE(fake::ShellCalls().empty());
    // Cancel writes the version line and the refusal line. The next Init reads them and skips the
    // panel.
    EXPECT_EQ(test::ReadUtf8(kResultFile), std::string(kWindows10) + "\nインストールを止めました\n");

    バンドルソフト::DeleteInstance();
    ASSERT_TRUE(Init());
    EXPECT_EQ(offer->iResult, 3);
    EXPECT_EQ(offer->pExec, nullptr);
}

TEST_F(OfferTest, OkStartsTheInstallerHiddenAndRecordsTheShellsAnswer) {
    ShowOffer();
    ReleaseAt(300, 580);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(offer->iResult, 3);
    ASSERT_EQ(fake::ShellCalls().size(), 1u);
    const fake::ShellCall& call = fake::ShellCalls()[0];
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.file, "バンドルソフト/setup.sh");
    EXPECT_EQ(call.parameters, "--quiet");
    // The installer is opened hidden, with show 0, using the module and option settings. The file
    // records the version, the module, the options and the shell's result line.
    EXPECT_EQ(call.show, 0);
    EXPECT_EQ(test::ReadUtf8(kResultFile),
              std::string(kWindows10) + "\nバンドルソフト/setup.sh\n--quiet\nインストーラーを起動しました\n");
}

TEST_F(OfferTest, EachShellResultHasItsLine) {
    struct Case {
        int result;
        const char* line;
    };
    const Case cases[] = {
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
        {33, "インストーラーを起動しました"},
        {1, "インストーラーを起動しました"},
        {-1, "インストーラーを起動しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(test::Utf8(バンドルソフト::ShellResultLine(c.result)), c.line);
    }
    // And the line reaches the file.
    fake::SetShellResult(31);
    ShowOffer();
    ReleaseAt(300, 580);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(test::ReadUtf8(kResultFile),
              std::string(kWindows10) + "\nバンドルソフト/setup.sh\n--quiet\n" + cases[11].line + "\n");
}

TEST_F(OfferTest, AnInstallerOutsideTheOfferFolderIsNeverStarted) {
    // Each module is outside the offer folder. The shell is never called, the answer is recorded
    // with the file-not-found line, and there is exactly one report.
    for (const char* module :
         {"/usr/bin/xterm", "バンドルソフト/../setup.sh", "setup.sh", "バンドルソフト2/setup.sh"}) {
        SCOPED_TRACE(module);
        fake::Reset();
        バンドルソフト::DeleteInstance();
        test::RemoveFile(kResultFile);
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        Set("モジュール名", module);
        ShowOffer();
        ReleaseAt(300, 580);
        ASSERT_TRUE(Frame());
        EXPECT_TRUE(fake::ShellCalls().empty());
        EXPECT_EQ(offer->iResult, 3);
        EXPECT_EQ(test::ReadUtf8(kResultFile),
                  std::string(kWindows10) + "\n" + module + "\n--quiet\n指定されたファイルが見つかりませんでした。\n");
        EXPECT_EQ(test::ReportChain().size(), 1u);
    }
}

TEST_F(OfferTest, AResultFileOutsideTheOfferFolderIsWrittenToTheDefaultPlace) {
    const char* const kDefault = "バンドルソフト/バンドルソフト確認結果.txt";
    for (const char* path : {"確認結果.txt", "data/確認結果.txt", "バンドルソフト/../確認結果.txt"}) {
        SCOPED_TRACE(path);
        fake::Reset();
        バンドルソフト::DeleteInstance();
        test::RemoveFile(kDefault);
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        Set("バンドルソフト確認結果ファイル名", path);
        fake::SetWindowsVersion(10, 0);
        ASSERT_TRUE(Init());
        // Init reports the rejected path once and falls back to the default result file name.
        EXPECT_EQ(test::ReportsContaining(path).size(), 1u);
        ReleaseAt(600, 580);  // cancel
        ASSERT_TRUE(Frame());
        EXPECT_EQ(offer->iResult, 3);
        EXPECT_FALSE(test::Exists(path));
        // Saving goes through a .tmp file and a rename, so neither the rejected path nor its .tmp
        // may appear.
        EXPECT_FALSE(test::Exists(std::string(path) + ".tmp"));
        EXPECT_EQ(test::ReadUtf8(kDefault), std::string(kWindows10) + "\nインストールを止めました\n");
    }
}

TEST_F(OfferTest, LinksOpenWebPagesAndOwnFilesOnly) {
    struct Case {
        const char* text;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.libsdl.org/", true},
        {"http://www.libsdl.org/", true},
        {"バンドルソフト/お読みください.txt", true},
        {"バンドルソフト/../data/色情報.csv", false},
        {"/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"calc.exe", false},
        {"httpx://www.libsdl.org/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake::Reset();
        バンドルソフト::DeleteInstance();
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        Set("リンク1", c.text);
        ShowOffer();
        std::vector<std::string> before = Lines();
        // One pixel inside link 1's top-left corner, since box edges count as outside.
        ReleaseAt(kLink1[0] + 1, kLink1[1] + 1);
        ASSERT_TRUE(Frame());
        // Opening a link leaves the panel up and records nothing.
        EXPECT_EQ(offer->iResult, 0) << "a link does not end the offer";
        EXPECT_EQ(Lines(), before) << "nothing is recorded";
        EXPECT_FALSE(test::Exists(kResultFile));
        if (c.opened) {
            ASSERT_EQ(fake::ShellCalls().size(), 1u);
            const fake::ShellCall& call = fake::ShellCalls()[0];
            EXPECT_EQ(call.verb, "open");
            EXPECT_EQ(call.file, c.text);
            EXPECT_EQ(call.show, 1);
            EXPECT_TRUE(fake::Reports().empty());
        } else {
            EXPECT_TRUE(fake::ShellCalls().empty());
            EXPECT_EQ(fake::Reports().size(), 1u);
        }
    }
}

TEST_F(OfferTest, TheSecondLinkOpensFromItsOwnBox) {
    ShowOffer();
    ReleaseAt(kLink2[2] - 1, kLink2[3] - 1);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(fake::ShellCalls().size(), 1u);
    EXPECT_EQ(fake::ShellCalls()[0].file, "バンドルソフト/お読みください.txt");
}

TEST_F(OfferTest, AFailedSaveStillEndsTheOffer) {
    ShowOffer();
    // The rename fails, so the result file is never written, yet the offer still ends with iResult
    // 3 and reports the failure.
    fake::FailCall("RenameFile");
    ReleaseAt(600, 580);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(offer->iResult, 3);
    EXPECT_FALSE(test::Exists(kResultFile));
    EXPECT_FALSE(test::ReportsContaining("falseを取得しました").empty());
}

// ---- the shipped offer -------------------------------------------------------------------

TEST_F(OfferTest, TheShippedOfferFitsTheScreenAndKeepsToItsFolder) {
    test::CopyOfferFolder();
    // Windows 6.1 is in the shipped version list, so the shipped settings lead to the panel.
    fake::SetWindowsVersion(6, 1);
    offer = バンドルソフト::GetInstance();
    ASSERT_TRUE(offer->Init());
    ASSERT_EQ(offer->pExec, &バンドルソフト::Offer);
    EXPECT_EQ(Lines(), std::vector<std::string>{"対応OSです（Windows 7）"});
    std::vector<std::pair<int, int>> versions(offer->mapVersions.begin(), offer->mapVersions.end());
    EXPECT_EQ(versions, (std::vector<std::pair<int, int>>{{6, 1}, {6, 2}, {6, 3}, {10, 0}}));
    EXPECT_TRUE(test::Exists(test::Utf8(offer->szModule))) << test::Utf8(offer->szModule);

    auto insideScreen = [](int x1, int y1, int x2, int y2) {
        return 0 <= x1 && x1 < x2 && x2 <= 960 && 0 <= y1 && y1 < y2 && y2 <= 720;
    };
    for (const auto& link : offer->aLinks) {
        SCOPED_TRACE(test::Utf8(link.szText));
        // Each shipped link must lie strictly inside the body panel. A release on its centre must
        // open it, and a link into the offer folder must name a file that exists.
        EXPECT_TRUE(offer->iBodyX1 < link.iLeft && link.iRight < offer->iBodyX2 && offer->iBodyY1 < link.iTop &&
                    link.iBottom < offer->iBodyY2)
            << "inside the body panel";
        std::size_t opened = fake::ShellCalls().size();
        ReleaseAt((link.iLeft + link.iRight) / 2, (link.iTop + link.iBottom) / 2);
        ASSERT_TRUE(offer->Execute());
        EXPECT_EQ(fake::ShellCalls().size(), opened + 1) << "a link the offer agrees to open";
        if (std::string(link.szText).rfind(test::Sjis("バンドルソフト/"), 0) == 0) {
            EXPECT_TRUE(test::Exists(test::Utf8(link.szText)));
        }
    }
    // Each button and the body panel must fit the 960 × 720 screen with a positive width and
    // height.
    for (const auto& button : offer->aButtons)
        EXPECT_TRUE(insideScreen(button.iX1, button.iY1, button.iX2, button.iY2));
    EXPECT_TRUE(insideScreen(offer->iBodyX1, offer->iBodyY1, offer->iBodyX2, offer->iBodyY2));
    EXPECT_EQ(test::Utf8(offer->szResultFile), "バンドルソフト/バンドルソフト確認結果.txt");
}

}  // namespace
