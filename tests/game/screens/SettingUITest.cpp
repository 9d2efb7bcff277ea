#include <gtest/gtest.h>

#include "game/screens/LevelScreensFixture.h"

namespace {

using screentest::LevelScreensTest;
class SettingUITest : public LevelScreensTest {};

TEST_F(SettingUITest, ShowReadsTheRecordAgainWhateverTheMarkersWere) {
    MakeLevel();
    // Markers left the wrong way round by the scene or an earlier visit.
    setting->audioOnNode->gameObject()->SetActive(false);
    setting->audioOffNode->gameObject()->SetActive(true);
    setting->shakeOnNode->gameObject()->SetActive(false);
    setting->shakeOffNode->gameObject()->SetActive(true);

    setting->ShowUI();
    EXPECT_TRUE(Active(setting));
    EXPECT_FLOAT_EQ(Scale(setting), 0.0f);  // the base's open animation ran
    EXPECT_TRUE(Active(setting->audioOnNode));
    EXPECT_FALSE(Active(setting->audioOffNode));
    EXPECT_TRUE(Active(setting->shakeOnNode));
    EXPECT_FALSE(Active(setting->shakeOffNode));

    Record().setData.soundOn = false;
    setting->ShowUI();
    EXPECT_FALSE(Active(setting->audioOnNode));
    EXPECT_TRUE(Active(setting->audioOffNode));
}

TEST_F(SettingUITest, SoundSwitchClicksWhileStillOnAndDrivesTheMusic) {
    game::GameManager* gm = MakeLevel();
    ASSERT_TRUE(gm->BGM->isPlaying());
    setting->ShowUI();

    setting->ChangeAudioClick();  // off: the click is heard, the music stops
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(Record().setData.soundOn);
    EXPECT_FALSE(gm->BGM->isPlaying());
    EXPECT_FALSE(Active(setting->audioOnNode));
    EXPECT_TRUE(Active(setting->audioOffNode));

    setting->ChangeAudioClick();  // on: silent click (sound was still off), music again
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Record().setData.soundOn);
    EXPECT_TRUE(gm->BGM->isPlaying());
    EXPECT_TRUE(Active(setting->audioOnNode));
    EXPECT_FALSE(Active(setting->audioOffNode));
}

TEST_F(SettingUITest, VibrationSwitchOnlySwapsItsMarkers) {
    game::GameManager* gm = MakeLevel();
    setting->ShowUI();
    setting->ChangeShakeClick();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(Record().setData.vibrationOn);
    EXPECT_TRUE(Record().setData.soundOn);
    EXPECT_TRUE(gm->BGM->isPlaying());
    EXPECT_TRUE(Active(setting->audioOnNode));
    EXPECT_FALSE(Active(setting->shakeOnNode));
    EXPECT_TRUE(Active(setting->shakeOffNode));

    setting->InFoClick();  // the info button: a click, nothing else
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(Record().setData.vibrationOn);
}

TEST_F(SettingUITest, SwitchesAreSavedAndSurviveARestart) {
    MakeLevel();
    setting->ChangeAudioClick();
    setting->ChangeShakeClick();
    Frames(1, kStep);  // the record is saved at the end of the frame it changed in

    game::GameSet::DestroyInstance();  // a new process
    platform::SaveFile::ClearCache();  // which reads the file again
    game::GameSet& again = game::GameSet::instance();
    ASSERT_TRUE(again.SetGameConfig());
    EXPECT_FALSE(again.userData.setData.soundOn);
    EXPECT_FALSE(again.userData.setData.vibrationOn);
}

}  // namespace
