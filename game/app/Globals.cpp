#include "app/Globals.h"

#include "app/Language.h"
#include "app/NativeEntry.h"
#include "app/Random.h"
#include "engine/core/Audio.h"
#include "engine/core/KeyValueStore.h"
#include "flow/FlowRules.h"

#include <cstdio>
#include <cstdlib>
#include <span>

GameGlobals g_game;

namespace {

constexpr float kMusicOn = 0.9f;
// The switches, kept across launches. "Sound", written once at the first launch, stays as it
// always was: nothing reads it.
constexpr const char* kMusicKey = "MusicOn";
constexpr const char* kSoundKey = "SoundOn";

void keepSwitch(const char* key, bool on) {
    auto& store = qe::KeyValueStore::instance();
    store.setBool(key, on);
    store.flush();
}

// The store key of one best-score entry: "BestScore<mode>_<place>".
std::string bestScoreKey(int mode, int place) {
    return "BestScore" + std::to_string(mode) + "_" + std::to_string(place);
}

// Another copy's best scores, read from the store file inside a save, entered into ours as its
// games would have been; the rows that differ from what the store is about to write are set.
void mergeBestScores(const qe::KeyValueStore::Values& onDisk) {
    auto& store = qe::KeyValueStore::instance();
    for (int mode = 0; mode < kModeCount; ++mode) {
        const std::span<int, kBestPlaces> row(g_aBestScore + mode * kBestPlaces, kBestPlaces);
        for (int place = 0; place < kBestPlaces; ++place)
            if (const auto score = qe::KeyValueStore::intIn(onDisk, bestScoreKey(mode, place)))
                enterBestScore(row, *score);
        for (int place = 0; place < kBestPlaces; ++place) {
            const int score = row[static_cast<std::size_t>(place)];
            if (store.getInt(bestScoreKey(mode, place), score) != score)
                store.setInt(bestScoreKey(mode, place), score);
        }
    }
}

} // namespace

void loadGameInfo() {
    launchRng() = Rng(quarvos::launchOptions().seed);
    auto& store = qe::KeyValueStore::instance();
    g_bMusic = store.getBool(kMusicKey, true);
    g_bSound = store.getBool(kSoundKey, true);
    applyMusicVolume();
    applySoundVolume();
    auto& audio = qe::Audio::instance();
    audio.preloadBackgroundMusic("main.wav");
    audio.preloadBackgroundMusic("game.wav");
    // "success.mp3" twice, as the sound list has always had it; the second preload is a no-op.
    for (const char* effect : {"success.mp3", "break.mp3", "eliminate.mp3", "button.mp3",
                               "fail.mp3", "ready.mp3", "success.mp3", "tap.mp3"})
        audio.preloadEffect(effect);
    audio.playBackgroundMusic("main.wav", true);

    for (int mode = 0; mode < kModeCount; ++mode)
        for (int place = 0; place < kBestPlaces; ++place) {
            int& entry = g_aBestScore[mode * kBestPlaces + place];
            entry = store.getInt(bestScoreKey(mode, place), entry);
        }
    store.setMergeHook(mergeBestScores);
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
    if (value > 999) {
        // TRANSLATORS: what stands between groups of three digits (1,000): a dot, a space...
        const std::string separator = translated("digit group separator", ",");
        std::snprintf(text, sizeof text, "%s%s%03i", addDotsToInt(value / 1000).c_str(),
                      separator.c_str(), value % 1000);
    } else {
        std::snprintf(text, sizeof text, "%d", value);
    }
    return text;
}

void touchClearReset() {
    constexpr GameGlobals launch;
    g_nLevel = launch.level;
    g_nGoalScore = launch.goalScore;
    g_nScore = launch.score;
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
    keepSwitch(kMusicKey, g_bMusic);
}

void switchSound() {
    g_bSound = !g_bSound;
    applySoundVolume();
    keepSwitch(kSoundKey, g_bSound);
}
