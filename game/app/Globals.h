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
// Rows of g_aBestScore: one per mode (its bestRow in the table of modes, flow/GameModes.h).
inline constexpr int kModeCount = 5;
// Places kept per mode in g_aBestScore (index = row * kBestPlaces + place, place 0 highest).
inline constexpr int kBestPlaces = 3;

// Every global of the game, each with its launch value, so that going back to launch is one
// assignment (`g_game = {};`). Main thread only.
struct GameGlobals {
    int enterMode = kModeClassic; // 0 Classic, 1 Drag, 2 Drop, 3 Touch-clear, 4 Hexagon, 5 home
    int mode = 0;                 // Classic controls: 0 on-screen buttons, 1 touch gestures
    int clock = 0;                // Classic rotation direction, 0 or 1
    int speed = 1;                // Classic start speed, 1..10
    bool music = true;            // music switch
    bool sound = true;            // sound-effects switch
    int score = 0;                // score of the game in progress
    int level = 1;                // Touch-clear level; Classic speed level
    int goalScore = 1000;         // Touch-clear goal of the current level
    int remainCount = 0;          // Touch-clear cells left at the end of a level
    int gainScore = 0;            // Touch-clear points won by the last tap
    int gainCube = 0;             // Touch-clear cells removed by the last tap
    int guide = 0;                // set while the start screen has sent the player to a tutorial
    int bestScore[kModeCount * kBestPlaces] = {};
};
extern GameGlobals g_game;

// The game's names for the fields above, as every screen and the state dump use them.
inline int& g_nEnterMode = g_game.enterMode;
inline int& g_nMode = g_game.mode;
inline int& g_nClock = g_game.clock;
inline int& g_nSpeed = g_game.speed;
inline bool& g_bMusic = g_game.music;
inline bool& g_bSound = g_game.sound;
inline int& g_nScore = g_game.score;
inline int& g_nLevel = g_game.level;
inline int& g_nGoalScore = g_game.goalScore;
inline int& g_nRemainCount = g_game.remainCount;
inline int& g_nGainScore = g_game.gainScore;
inline int& g_nGainCube = g_game.gainCube;
inline int& kxv_guide = g_game.guide;
inline int (&g_aBestScore)[kModeCount * kBestPlaces] = g_game.bestScore;

// Launch work: random seed (the launch options' seed, 0 by default), the music and sound
// switches from the store (on where it has none) and their volumes, sound preloading, the title
// music and the best scores from the store ("BestScore%d_%d"); and the merge of best scores
// into every save of the store from then on (below).
void loadGameInfo();
// Writes all 15 best scores to the store and flushes it, so a shown record survives a kill.
// Two copies of the game on one data folder keep every record: every save of the store (this
// one, or a switch's) enters the best scores the store file holds then (another copy may have
// saved since) into g_aBestScore as its games would have been (enterBestScore), so each mode's
// row is the best three of both copies, and writes that. Other keys: this copy's value where it
// set one since its last save, else the file's.
void saveGameInfo();
// "1,234,567": commas between groups of three digits (in another language its catalog's digit
// group separator: "1.234.567" in German); values below 1000 (negatives too) plain.
std::string addDotsToInt(int value);
// The Touch-clear reset: level 1, goal 1000, score 0.
void touchClearReset();

// The switches as volumes: music 0.9 or 0, effects 1 or 0.
void applyMusicVolume();
void applySoundVolume();
// Flip a switch, apply it as its volume and keep it in the store ("MusicOn", "SoundOn", each
// flushed at once) for the next launch, whose loadGameInfo reads it back.
void switchMusic();
void switchSound();
// The click every button handler plays before it acts.
void playButtonSound();
