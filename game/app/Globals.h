#pragma once
// The game's shared state: process-wide globals that every screen reads and writes directly on
// the main thread, the best-score table and its persistence, and the score formatter.

#include <string>

// The modes, as held in g_nEnterMode (5 is stored by the mode selection's home button).
inline constexpr int kModeClassic = 0;
inline constexpr int kModeDrag = 1;
inline constexpr int kModeDrop = 2;
inline constexpr int kModeTouchClear = 3;
inline constexpr int kModeHexagon = 4;
inline constexpr int kModeHome = 5;
inline constexpr int kModeCount = 5;
// Places kept per mode in g_aBestScore (index = mode * kBestPlaces + place, place 0 highest).
inline constexpr int kBestPlaces = 3;

extern int g_nEnterMode;   // 0 Classic, 1 Drag, 2 Drop, 3 Touch-clear, 4 Hexagon, 5 home
extern int g_nMode;        // Classic controls: 0 on-screen buttons, 1 touch gestures
extern int g_nClock;       // Classic rotation direction, 0 or 1
extern int g_nSpeed;       // Classic start speed, 1..10
extern bool g_bMusic;      // music switch
extern bool g_bSound;      // sound-effects switch
extern int g_nScore;       // score of the game in progress
extern int g_nLevel;       // Touch-clear level; Classic speed level
extern int g_nGoalScore;   // Touch-clear goal of the current level
extern int g_nRemainCount; // Touch-clear cells left at the end of a level
extern int g_nGainScore;   // Touch-clear points won by the last tap
extern int g_nGainCube;    // Touch-clear cells removed by the last tap
extern int kxv_guide;      // set while the start screen has sent the player to a tutorial
extern int g_aBestScore[kModeCount * kBestPlaces];
// Scratch buffer for file names, keys and short texts; use a built text before anything else
// writes it again.
extern char tmpStr[100];

// The first of the three best-score entries of a mode (descending). Modes outside 0..4 take the
// Classic row, as every "any other mode" branch of the screens does, so no caller can index
// past the table.
int* bestScoreRow(int enterMode);

// Launch work: random seed (the launch options' seed, 0 by default), volumes, sound preloading,
// the title music and the best scores from the store ("BestScore%d_%d").
void loadGameInfo();
// Writes all 15 best scores to the store and flushes it, so a shown record survives a kill.
void saveGameInfo();
// "1,234,567": commas between groups of three digits; values below 1000 (negatives too) plain.
std::string addDotsToInt(int value);
// The Touch-clear reset: level 1, goal 1000, score 0.
void touchClearReset();

// The switches as volumes: music 0.9 or 0, effects 1 or 0.
void applyMusicVolume();
void applySoundVolume();
// Flip a switch and apply it as its volume.
void switchMusic();
void switchSound();
// The click every button handler plays before it acts.
void playButtonSound();
