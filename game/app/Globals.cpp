#include "app/Globals.h"

#include "app/NativeEntry.h"
#include "engine/core/Audio.h"
#include "engine/core/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>

int g_nEnterMode = 0;
int g_nMode = 0;
int g_nClock = 0;
int g_nSpeed = 1;
bool g_bMusic = true;
bool g_bSound = true;
int g_nScore = 0;
int g_nLevel = 1;
int g_nGoalScore = 1000;
int g_nRemainCount = 0;
int g_nGainScore = 0;
int g_nGainCube = 0;
int kxv_guide = 0;
int g_aBestScore[kModeCount * kBestPlaces] = {};
char tmpStr[100] = "";

namespace {

constexpr float kMusicOn = 0.9f;

// Builds the store key of one best-score entry in tmpStr.
const char* bestScoreKey(int mode, int place) {
    std::snprintf(tmpStr, sizeof tmpStr, "BestScore%d_%d", mode, place);
    return tmpStr;
}

} // namespace

int* bestScoreRow(int enterMode) {
    const int row = enterMode >= 0 && enterMode < kModeCount ? enterMode : kModeClassic;
    return g_aBestScore + row * kBestPlaces;
}

void loadGameInfo() {
    std::srand(quarvos::launchOptions().seed);
    auto& audio = qe::Audio::instance();
    audio.setBackgroundMusicVolume(kMusicOn);
    audio.setEffectsVolume(1.0f);
    audio.preloadBackgroundMusic("main.wav");
    audio.preloadBackgroundMusic("game.wav");
    // "success.mp3" twice, as the sound list has always had it; the second preload is a no-op.
    for (const char* effect : {"success.mp3", "break.mp3", "eliminate.mp3", "button.mp3",
                               "fail.mp3", "ready.mp3", "success.mp3", "tap.mp3"})
        audio.preloadEffect(effect);
    audio.playBackgroundMusic("main.wav", true);

    auto& store = qe::KeyValueStore::instance();
    for (int mode = 0; mode < kModeCount; ++mode)
        for (int place = 0; place < kBestPlaces; ++place) {
            int& entry = g_aBestScore[mode * kBestPlaces + place];
            entry = store.getInt(bestScoreKey(mode, place), entry);
        }
}

void saveGameInfo() {
    auto& store = qe::KeyValueStore::instance();
    for (int mode = 0; mode < kModeCount; ++mode)
        for (int place = 0; place < kBestPlaces; ++place)
            store.setInt(bestScoreKey(mode, place), g_aBestScore[mode * kBestPlaces + place]);
    // Without this the table lives only in memory until something else flushes, and a record
    // the result screen has just shown is lost if the game is killed.
    store.flush();
}

std::string addDotsToInt(int value) {
    char text[32];
    if (value > 999)
        std::snprintf(text, sizeof text, "%s,%03i", addDotsToInt(value / 1000).c_str(),
                      value % 1000);
    else
        std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void touchClearReset() {
    g_nLevel = 1;
    g_nGoalScore = 1000;
    g_nScore = 0;
}

void applyMusicVolume() {
    qe::Audio::instance().setBackgroundMusicVolume(g_bMusic ? kMusicOn : 0);
}

void applySoundVolume() {
    qe::Audio::instance().setEffectsVolume(g_bSound ? 1.0f : 0);
}

void playButtonSound() {
    qe::Audio::instance().playEffect("button.mp3");
}

void switchMusic() {
    g_bMusic = !g_bMusic;
    applyMusicVolume();
}

void switchSound() {
    g_bSound = !g_bSound;
    applySoundVolume();
}
