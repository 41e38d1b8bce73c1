// Font files on Linux, found through fontconfig. The default face is IPA
// Gothic; the IPA font package also teaches fontconfig that "ＭＳ ゴシック"
// and "MS Gothic" mean it.
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

// The language tells fontconfig to fall back on a Japanese face when the
// name is unknown here (a Windows face name, say).
bool FindFontFile(const std::string& face, std::string* path, int* index) {
    if (!FcInit()) return false;
    const std::string family = face.empty() ? "IPAGothic" : face;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (found) {
        *path = reinterpret_cast<const char*>(file);
        *index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, index);
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace platform::sdl
