// Every file the game writes while playing goes through here, whole: a
// temporary file beside it first, flushed to the disk, then renamed over the
// old one and the folder flushed, so a crash, a kill or a power cut leaves
// either the old file or the new one. A save that fails keeps the old file,
// keeps its text for another try and is noted for the player, who plays on.
#pragma once

#include <string>
#include <utility>
#include <vector>

class セーブファイル {
public:
    using Contents = std::pair<const char*, std::string>;  // path, the whole new text

    // Writes text as the whole new contents of path.
    static bool Write(const char* path, const std::string& text);
    // Writes files that belong together (all in one folder) as one save: at
    // the next start either all of them are new or none is, whenever the game
    // stopped. Both temporaries are written and flushed, then a small marker
    // naming them, then the renames; the marker goes last.
    static bool WriteTogether(const std::vector<Contents>& files);

    // At start-up, for each folder the game saves into: a save its marker
    // says was under way is finished, and any other temporary file of a save
    // that never finished is removed.
    static void Recover(const char* folder);

    // A file that is there but cannot be read moves aside, to the first free
    // "<path>.unreadable-<n>", so that no save writes over it; false when it
    // cannot be moved.
    static bool KeepAside(const char* path, std::string& aside);

    // Writes again every save that has failed since, with the text it last
    // had; true when nothing is left unsaved.
    static bool RetryUnsaved();
    static bool HasUnsaved();

    // A file the platform wrote itself (a macro's picture) that failed,
    // errno saying why; noted for the player like a failed save.
    static void NoteFailure(const char* path);
    // The failures the player has not been told about, as the text of a
    // message box (in the player's language); false when there are none.
    static bool TakeFailureNotice(std::string& text);

    // Forgets every failure and unsaved text (a new run of the game).
    static void Forget();

    static constexpr const char* kTemporarySuffix = ".tmp";
    static constexpr const char* kMarkerSuffix = ".commit";
};
