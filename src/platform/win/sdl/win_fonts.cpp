// Font files on Windows. A face is looked up among the system's fonts by any
// of its names (DirectWrite knows "ＭＳ ゴシック" as well as "MS Gothic");
// IPA Gothic is shipped beside the game (fonts/ipag.ttf) and answers to its
// own names. The default face, and the one for a name nothing answers to, is
// the system's MS Gothic, else the shipped IPA Gothic: a Japanese gothic
// either way, as fontconfig picks on Linux.

#include <string>

#include "platform/sdl/sdl_internal.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace platform::sdl {

namespace {

template <class T>
struct Com {
    T* p = nullptr;
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
};

// The file of an installed font family, in UTF-8, and the face's index in it.
bool SystemFontFile(const std::wstring& family, std::string* path, int* index) {
    Com<IDWriteFactory> factory;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                   reinterpret_cast<IUnknown**>(&factory.p))))
        return false;
    Com<IDWriteFontCollection> fonts;
    UINT32 at = 0;
    BOOL exists = FALSE;
    if (FAILED(factory->GetSystemFontCollection(&fonts.p, FALSE)) ||
        FAILED(fonts->FindFamilyName(family.c_str(), &at, &exists)) || !exists)
        return false;
    Com<IDWriteFontFamily> members;
    Com<IDWriteFont> font;
    Com<IDWriteFontFace> face;
    if (FAILED(fonts->GetFontFamily(at, &members.p)) ||
        FAILED(members->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                             DWRITE_FONT_STYLE_NORMAL, &font.p)) ||
        FAILED(font->CreateFontFace(&face.p)))
        return false;
    UINT32 count = 1;
    Com<IDWriteFontFile> file;
    Com<IDWriteFontFileLoader> loader;
    Com<IDWriteLocalFontFileLoader> local;
    const void* key = nullptr;
    UINT32 keySize = 0;
    if (FAILED(face->GetFiles(&count, &file.p)) || file.p == nullptr || FAILED(file->GetReferenceKey(&key, &keySize)) ||
        FAILED(file->GetLoader(&loader.p)) ||
        FAILED(loader->QueryInterface(__uuidof(IDWriteLocalFontFileLoader), reinterpret_cast<void**>(&local.p))))
        return false;  // a font that is no file on this machine
    UINT32 length = 0;
    if (FAILED(local->GetFilePathLengthFromKey(key, keySize, &length))) return false;
    std::wstring name(length + 1, L'\0');
    if (FAILED(local->GetFilePathFromKey(key, keySize, name.data(), length + 1))) return false;
    name.resize(length);
    *path = win::Utf8FromWide(name);
    *index = static_cast<int>(face->GetIndex());
    return true;
}

bool ShippedFontFile(std::string* path, int* index) {
    std::wstring file = win::ProgramFolderWide() + L"\\fonts\\ipag.ttf";
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    *path = win::Utf8FromWide(file);
    *index = 0;
    return true;
}

bool IsShippedFace(const std::wstring& face) {
    return face == L"IPAゴシック" || face == L"IPAGothic";
}

}  // namespace

bool FindFontFile(const std::string& face, std::string* path, int* index) {
    std::wstring wide = win::WideFromUtf8(face);
    if (!wide.empty() && SystemFontFile(wide, path, index)) return true;
    if (IsShippedFace(wide) && ShippedFontFile(path, index)) return true;
    return SystemFontFile(L"ＭＳ ゴシック", path, index) || SystemFontFile(L"MS Gothic", path, index) ||
           ShippedFontFile(path, index);
}

}  // namespace platform::sdl
