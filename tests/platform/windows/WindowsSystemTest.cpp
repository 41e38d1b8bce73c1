// The Windows backend's own dealings with the system: Shift-JIS paths as
// UTF-16 names, the crash-safe save, the report channel, the fonts, and the
// partner offer's facilities (the version, the registry, the shell), run
// under Wine.
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/SdlTest.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace sdltest {
namespace {

std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

std::wstring ReadWide(const wchar_t* path) {
    std::FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) return L"<missing>";
    char buffer[256];
    std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::wstring(buffer, buffer + n);
}

class WindowsSystemTest : public SdlTest {};

// In Shift-JIS the second byte of ソ and 表 is the byte of '\', the path
// separator of the ANSI API.
TEST_F(WindowsSystemTest, ShiftJisPathsNameFilesByTheirCharacters) {
    struct Case {
        const char* folder;
        const char* file;
        const wchar_t* name;
    } cases[] = {
        {"data", "data/操作履歴.csv", L"data\\操作履歴.csv"},
        {"バンドルソフト", "バンドルソフト/お読みください.txt", L"バンドルソフト\\お読みください.txt"},
        {"表", "表/ソ.csv", L"表\\ソ.csv"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(platform::MakeDirectory(c.folder), 0) << c.file;
        EXPECT_EQ(platform::MakeDirectory(c.folder), 0) << "a folder already there";
        std::FILE* file = platform::OpenFile(c.file, "wb");
        ASSERT_NE(file, nullptr) << c.file;
        EXPECT_EQ(platform::WriteBlock(file, "abc\n", 4), 1u);
        EXPECT_EQ(platform::SyncFile(file), 0);
        EXPECT_EQ(platform::CloseFile(file), 0);
        EXPECT_EQ(ReadWide(c.name), L"abc\n") << c.file;
        EXPECT_TRUE(platform::FileExists(c.file));
    }
    EXPECT_EQ(platform::MakeDirectory("無い/フォルダ"), -1);
}

TEST_F(WindowsSystemTest, ASaveReplacesTheOldFileAndACopyNeverDoes) {
    WriteFile(U8(u8"履歴.csv"), "old\n");
    WriteFile(U8(u8"履歴.csv.tmp"), "new\n");
    EXPECT_EQ(platform::RenameFile("履歴.csv.tmp", "履歴.csv"), 0);
    EXPECT_EQ(ReadFile(U8(u8"履歴.csv")), "new\n");
    EXPECT_FALSE(platform::FileExists("履歴.csv.tmp"));

    EXPECT_EQ(platform::CopyFile("履歴.csv", "写し.csv"), 0);
    EXPECT_EQ(ReadFile(U8(u8"写し.csv")), "new\n");
    WriteFile(U8(u8"写し.csv"), "mine\n");
    EXPECT_EQ(platform::CopyFile("履歴.csv", "写し.csv"), -1);
    EXPECT_EQ(ReadFile(U8(u8"写し.csv")), "mine\n") << "the file already there stays";
    EXPECT_EQ(platform::CopyFile("無い.csv", "写し2.csv"), -1);
    EXPECT_FALSE(platform::FileExists("写し2.csv"));

    EXPECT_EQ(platform::RemoveFile("写し.csv"), 0);
    EXPECT_EQ(platform::RemoveFile("写し.csv"), -1);
}

TEST_F(WindowsSystemTest, DoubleByteCharactersAreCountedAsCodePage932CountsThem) {
    EXPECT_EQ(platform::CharByteCount("ソ"), 2);
    EXPECT_EQ(platform::CharByteCount("\xFC\x40"), 2);
    EXPECT_EQ(platform::CharByteCount("\xB1"), 1);  // half-width katakana
    EXPECT_EQ(platform::CharByteCount("\xA0"), 1);
    EXPECT_EQ(platform::CharByteCount("a"), 1);
    EXPECT_EQ(platform::CharByteCount(nullptr), -1);
}

// The debugger channel: what OutputDebugStringA sends, caught as a debugger
// would catch it.
std::vector<std::string> gDebuggerLines;

LONG CALLBACK CatchDebugString(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    if (record->ExceptionCode != DBG_PRINTEXCEPTION_C || record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    gDebuggerLines.emplace_back(text, record->ExceptionInformation[0] > 0 ? record->ExceptionInformation[0] - 1 : 0);
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Every line reaches the debugger; a terminal only with verbose reports.
TEST_F(WindowsSystemTest, ReportsGoToTheDebuggerInShiftJisAndToStandardErrorOnlyWhenVerbose) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        gDebuggerLines.clear();
        void* handler = AddVectoredExceptionHandler(1, CatchDebugString);
        platform::SetVerboseReports(verbose);
        testing::internal::CaptureStderr();
        platform::Report("[ERR] 上限超過 : src/cube/面.cpp (12)\n");
        platform::Report("no line feed");
        std::string shown = testing::internal::GetCapturedStderr();
        RemoveVectoredExceptionHandler(handler);
        EXPECT_EQ(gDebuggerLines,
                  (std::vector<std::string>{"[ERR] 上限超過 : src/cube/面.cpp (12)\n", "no line feed\n"}));
        EXPECT_EQ(shown, verbose ? U8(u8"[ERR] 上限超過 : src/cube/面.cpp (12)\nno line feed\n") : "");
    }
    platform::SetVerboseReports(false);
}

// ---- fonts ------------------------------------------------------------------------

class WindowsFontTest : public SdlTest {
protected:
    // The family name of the font file found for a face.
    static std::string FamilyFound(const std::string& face) {
        std::string path;
        int index = -1;
        if (!platform::sdl::FindFontFile(face, &path, &index)) return "<none>";
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, index);
        if (font == nullptr) return "<unreadable " + path + ">";
        std::string family = TTF_FontFaceFamilyName(font);
        bool japanese = TTF_GlyphIsProvided32(font, U'ソ') != 0;
        TTF_CloseFont(font);
        return family + (japanese ? " (Japanese)" : "");
    }
};

// Without MS Gothic (as under Wine) the default is the IPA Gothic shipped
// beside the program (fonts/ipag.ttf, also beside the tests). Wine shows the
// machine's own fonts to Windows programs: IPA P Gothic, never shipped, is
// there (fonts-ipafont-gothic) and found by either of its names.
TEST_F(WindowsFontTest, FacesAreFoundByNameAndAJapaneseGothicStandsInForTheRest) {
    bool msGothic = FamilyFound(U8(u8"ＭＳ ゴシック")).rfind("MS Gothic", 0) == 0;
    std::string gothic = msGothic ? "MS Gothic (Japanese)" : "IPAGothic (Japanese)";
    struct Case {
        std::string face;
        std::string family;
    } cases[] = {
        {"", gothic},
        {U8(u8"ＭＳ ゴシック"), gothic},
        {"IPAGothic", "IPAGothic (Japanese)"},
        {U8(u8"IPAゴシック"), "IPAGothic (Japanese)"},
        {"IPAPGothic", "IPAPGothic (Japanese)"},
        {U8(u8"IPA Pゴシック"), "IPAPGothic (Japanese)"},
        {"No Such Face", gothic},
    };
    for (const Case& c : cases) EXPECT_EQ(FamilyFound(c.face), c.family) << c.face;
}

// ---- the partner offer's facilities ------------------------------------------------

// Exactly one Windows version, and the one the system's shared data holds.
TEST_F(WindowsSystemTest, TheVersionIsTheOneWindowsRuns) {
    const auto* shared = reinterpret_cast<const volatile ULONG*>(0x7FFE0000);
    ULONG major = shared[0x26C / 4], minor = shared[0x270 / 4];
    EXPECT_TRUE(platform::IsWindowsVersion(static_cast<int>(major), static_cast<int>(minor)));
    int matches = 0;
    for (int m : {5, 6, 10})
        for (int n = 0; n <= 3; ++n) matches += platform::IsWindowsVersion(m, n);
    EXPECT_EQ(matches, 1);
    EXPECT_FALSE(platform::IsWindowsVersion(-1, 0));
}

// Writing under HKEY_CLASSES_ROOT needs an administrator on Windows; under
// Wine anyone may.
class RegistryTest : public SdlTest {
protected:
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\SolaritTests");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"CLSID\\{5E7A1B2C-0D3E-4F50-8A61-72B3C4D5E6F7}");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"CLSID\\{6F8B2C3D-1E4F-4061-9B72-83C4D5E6F708}");
        SdlTest::TearDown();
    }
    static void MakeKey(HKEY root, const wchar_t* path, const wchar_t* defaultValue) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        if (defaultValue != nullptr)
            RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(defaultValue),
                           static_cast<DWORD>((wcslen(defaultValue) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
};

// A key under HKEY_CLASSES_ROOT counts only when its default value can be read.
TEST_F(RegistryTest, KeysCountAsTheOfferAsksThem) {
    MakeKey(HKEY_CLASSES_ROOT, L"CLSID\\{5E7A1B2C-0D3E-4F50-8A61-72B3C4D5E6F7}", L"Partner plug-in");
    MakeKey(HKEY_CLASSES_ROOT, L"CLSID\\{6F8B2C3D-1E4F-4061-9B72-83C4D5E6F708}", nullptr);
    MakeKey(HKEY_CURRENT_USER, L"Software\\SolaritTests\\パートナー", nullptr);
    EXPECT_TRUE(platform::CanReadClassesRootKey("CLSID\\{5E7A1B2C-0D3E-4F50-8A61-72B3C4D5E6F7}"));
    EXPECT_FALSE(platform::CanReadClassesRootKey("CLSID\\{6F8B2C3D-1E4F-4061-9B72-83C4D5E6F708}"));
    EXPECT_FALSE(platform::CanReadClassesRootKey("CLSID\\{00000000-1111-2222-3333-444444444444}"));
    EXPECT_TRUE(platform::CanOpenCurrentUserKey("Software\\SolaritTests\\パートナー"));
    EXPECT_FALSE(platform::CanOpenCurrentUserKey("Software\\SolaritTests\\Other"));
    EXPECT_FALSE(platform::CanOpenCurrentUserKey(nullptr));
}

// The tests' installer (solarit_test_installer.exe beside the tests) writes
// the arguments it was started with into ran.txt beside itself.
class ShellTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        std::filesystem::create_directories(PathOf(U8(u8"バンドルソフト")));
        std::wstring installer = platform::win::ProgramFolderWide() + L"\\solarit_test_installer.exe";
        ASSERT_TRUE(CopyFileW(installer.c_str(), L"バンドルソフト\\setup.exe", FALSE));
    }

    static std::string Ran() {
        for (int i = 0; i < 500 && !std::filesystem::exists(PathOf(U8(u8"バンドルソフト/ran.txt"))); ++i) SDL_Delay(20);
        return ReadFile(U8(u8"バンドルソフト/ran.txt"));
    }
};

TEST_F(ShellTest, TheInstallerInsideTheOfferFolderStartsWithItsOptions) {
    int result = platform::ShellOpen("open", "バンドルソフト/setup.exe", "--quiet --lang ja", 0);
    EXPECT_GT(result, 32);
    EXPECT_EQ(Ran(), "--quiet\n--lang\nja\n");
}

// Whatever the game let through, nothing outside the offer's folder starts.
TEST_F(ShellTest, NothingOutsideTheOfferFolderStarts) {
    WriteFile("outside.exe", ReadFile(U8(u8"バンドルソフト/setup.exe")));
    for (const char* file :
         {"outside.exe", "バンドルソフト/../outside.exe", "バンドルソフト\\..\\outside.exe", "バンドルソフト/CON",
          "バンドルソフト/", "C:/windows/notepad.exe", "", "ms-settings:", "file:///C:/windows/notepad.exe"})
        EXPECT_EQ(platform::ShellOpen("open", file, nullptr, 0), 2) << file;
    EXPECT_EQ(platform::ShellOpen("open", "バンドルソフト/無い.exe", nullptr, 0), 2);
    SDL_Delay(300);
    EXPECT_FALSE(std::filesystem::exists("ran.txt"));
}

}  // namespace
}  // namespace sdltest
