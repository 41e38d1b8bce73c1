// The partner offer's settings (バンドルソフト/バンドルソフト.ini) on any
// file, on a system the offer supports: what loads is shown and driven by
// the pointer over its links and buttons, clicks on both links, and then a
// click on OK or Cancel (by the input's length), which writes the result
// file. Nothing may read or write outside its buffers, and nothing is
// started but the installer and links of the offer's own folder or the web.
#include <string>

#include "FuzzMain.h"
#include "data/フォントリスト.h"
#include "offer/バンドルソフト.h"
#include "platform/fake/fake.h"
#include "platform/platform.h"

void FuzzSetUp() {}

namespace {

int Middle(int a, int b) {
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    fake::SetWindowsVersion(10, 0);
    fuzz::LoadFonts();
    platform::MakeDirectory("バンドルソフト");
    fuzz::WriteInput("バンドルソフト/バンドルソフト.ini", data, size);
    バンドルソフト* offer = バンドルソフト::GetInstance();
    if (offer->Init() && offer->iResult == 0) {
        const バンドルソフト::Link* links = offer->aLinks;
        const バンドルソフト::Button* buttons = offer->aButtons;
        const バンドルソフト::Button& last = buttons[size % 2 == 0 ? バンドルソフト::kOk : バンドルソフト::kCancel];
        struct Frame {
            int x, y;
            bool click;
        };
        // Both links clicked, the pointer over each button and off them all,
        // then the last button clicked.
        const Frame frames[] = {
            {Middle(links[0].iLeft, links[0].iRight), Middle(links[0].iTop, links[0].iBottom), true},
            {Middle(links[1].iLeft, links[1].iRight), Middle(links[1].iTop, links[1].iBottom), true},
            {Middle(buttons[0].iX1, buttons[0].iX2), Middle(buttons[0].iY1, buttons[0].iY2), false},
            {Middle(buttons[1].iX1, buttons[1].iX2), Middle(buttons[1].iY1, buttons[1].iY2), false},
            {-1, -1, false},
            {Middle(last.iX1, last.iX2), Middle(last.iY1, last.iY2), true},
        };
        // A frame takes one mouse entry: a click's press, then its release.
        bool running = true;
        for (const Frame& frame : frames) {
            fake::SetPointer(frame.x, frame.y);
            if (frame.click) fake::Click(platform::kMouseLeft, frame.x, frame.y);
            for (int entries = frame.click ? 2 : 1; running && entries > 0; --entries)
                running = offer->Execute() && offer->iResult == 0;
        }
    }
    // The fake platform logs in UTF-8.
    static const std::string kFolder = platform::ToUtf8("バンドルソフト/");
    for (const fake::ShellCall& call : fake::ShellCalls()) {
        bool own = StartsWith(call.file, kFolder.c_str()) && call.file.find("..") == std::string::npos;
        bool web = StartsWith(call.file, "http://") || StartsWith(call.file, "https://");
        if (!own && !(web && call.verb == "open" && call.show == 1)) fuzz::Fail("started something outside the offer");
    }
    バンドルソフト::DeleteInstance();
    フォントリスト::DeleteInstance();
}
