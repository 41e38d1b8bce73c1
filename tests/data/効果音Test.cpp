/*
 * Tests the sound-effect set. Load reads four file names from data/効果音.ini and loads each one
 * through the sound wrapper, the Play methods play them, and the destructor frees them. The fake
 * SoundLog records every load, play, stop and free with its handle, numbered from 1 in load order.
 * The turn sound is started again while it is still playing. The undo sound is stopped first if it
 * is still playing.
 */
#include <string>
#include <vector>

#include "data/効果音.h"
#include "support/GameTest.h"

namespace {

class SoundEffects : public test::GameTest {
protected:
    // Writes the INI file and four stub files. Passing false drops the clear-sound key so that
    // Load fails.
    void WriteEffects(bool withClear = true) {
        std::string ini = "キューブを回す音=s/turn.wav\r\n向きを変える音=s/rotate.wav\r\n操作を戻す音=s/undo.wav\r\n";
        if (withClear) ini += "クリアした音=s/clear.wav\r\n";
        test::WriteSjis("data/効果音.ini", ini);
        for (const char* f : {"s/turn.wav", "s/rotate.wav", "s/undo.wav", "s/clear.wav"}) test::WriteBytes(f, "RIFF");
    }
};

TEST_F(SoundEffects, LoadsTheFourSoundsInOrder) {
    WriteEffects();
    効果音 effects;
    ASSERT_TRUE(effects.Load());
    EXPECT_EQ(fake::SoundLog(), (std::vector<std::string>{"load 1 s/turn.wav", "load 2 s/rotate.wav",
                                                          "load 3 s/undo.wav", "load 4 s/clear.wav"}));
}

TEST_F(SoundEffects, TurnSoundsOverlapWhileTheOthersRestart) {
    WriteEffects();
    効果音 effects;
    ASSERT_TRUE(effects.Load());
    fake::ClearSoundLog();
    effects.PlayTurnSound();
    effects.PlayTurnSound();
    effects.PlayUndoSound();
    effects.PlayUndoSound();
    fake::SetSoundPlaying(effects.hUndo, false);  // finished by itself
    effects.PlayUndoSound();
    // Once the fake marks the undo sound as finished, the third play needs no stop. The only stop
    // comes before the second undo play.
    EXPECT_EQ(fake::SoundLog(), (std::vector<std::string>{"play 1", "play 1", "play 3", "stop 3", "play 3", "play 3"}));
}

TEST_F(SoundEffects, PlayFailuresAreReportedAndIgnored) {
    WriteEffects();
    効果音 effects;
    ASSERT_TRUE(effects.Load());
    // FailAlways keeps every play failing. The Play methods still return true, and each failure
    // leaves two reports: the wrapper's, then the effect set's.
    fake::FailAlways("PlaySound");
    EXPECT_TRUE(effects.PlayClearSound());
    EXPECT_TRUE(effects.PlayTurnSound());
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 音.cpp", "falseを取得しました @ 効果音.cpp",
                                        "NGを取得しました @ 音.cpp", "falseを取得しました @ 効果音.cpp"}));
}

TEST_F(SoundEffects, MissingKeyOrFileFailsTheLoad) {
    WriteEffects(false);
    効果音 withoutClear;
    EXPECT_FALSE(withoutClear.Load());
    EXPECT_TRUE(fake::Reports().empty()) << "a missing key is reported by the caller";

    WriteEffects();
    // The INI is rewritten so its only key names a file that does not exist, so the first load
    // fails.
    test::WriteSjis("data/効果音.ini", "キューブを回す音=s/none.wav\r\n");
    効果音 missingFile;
    EXPECT_FALSE(missingFile.Load());
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 音.cpp", "falseを取得しました @ 効果音.cpp"}));
}

TEST_F(SoundEffects, DestructorFreesEverySound) {
    WriteEffects();
    {
        効果音 effects;
        ASSERT_TRUE(effects.Load());
        fake::ClearSoundLog();
    }
    // Leaving the block destroys the set, which frees the sounds in load order, 1 to 4.
    EXPECT_EQ(fake::SoundLog(), (std::vector<std::string>{"free 1", "free 2", "free 3", "free 4"}));
}

TEST_F(SoundEffects, TheShippedEffectsLoad) {
    test::CopyFromRepository("data/効果音.ini");
    for (const char* f :
         {"data/sound/turn.wav", "data/sound/rotate.wav", "data/sound/undo.wav", "data/sound/clear.wav"})
        test::CopyFromRepository(f);
    効果音 effects;
    EXPECT_TRUE(effects.Load());
}

}  // namespace
