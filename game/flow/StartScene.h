#pragma once
// The start screen of the chosen mode: its title, the animated start button, music and sound
// switches, help and home; when the mode has a saved game, a Continue button, which reopens it
// paused (the keyboard focus starts there). Start drops the saved game for a new one. For a mode
// with the speed-choice layout (Classic) a strip of the speeds 1 to 10 that the player drags
// sideways (it snaps to the number nearest the centre and sets g_nSpeed; the keys 1 to 9 and 0
// choose a speed too) and a settings button. When kxv_guide is set it starts the game by itself
// after 0.5 s.

#include "engine/core/Layer.h"
#include "flow/FlowRules.h"
#include "flow/SoundSwitches.h"

#include <array>
#include <string>
#include <vector>

namespace qe {
class MenuFocus;
class MenuItem;
class MenuItemToggle;
class Ref;
class Scene;
class Sprite;
struct Touch;
} // namespace qe

class StartScene : public qe::Layer, public SoundSwitches {
public:
    static qe::Scene* createScene();
    static StartScene* create();

    void onClickStart(qe::Ref* item);
    // Opens the saved game; one that cannot be played is set aside and only Start is left.
    void onClickContinue(qe::Ref* item);
    void onClickMusic(qe::Ref* item);
    void onClickSound(qe::Ref* item);
    void onClickSettings(qe::Ref* item);
    void onClickHelp(qe::Ref* item);
    void onClickHome(qe::Ref* item);
    void onClickRateUs(qe::Ref* item);
    // Opens the current mode's game screen / tutorial.
    void kxPlay();
    void kxHelp();
    // The tutorial hand-over: 0.5 s after creation while kxv_guide is set.
    void oneUpdate(float delta);
    // Sizes the numbers by their distance from the centre.
    void updateSpeed();
    // Snaps the number nearest the centre to it and stores its speed in g_nSpeed.
    void setSpeedValue();
    // Classic: the keys 1 to 9 choose speeds 1 to 9 and 0 speed 10, as a drag of the strip to
    // that number does; false (nothing done) for other keys.
    bool chooseSpeedByKey(const std::string& key);
    void showSwitches() override;

    qe::MenuItemToggle* musicToggle = nullptr;
    qe::MenuItemToggle* soundToggle = nullptr;
    // Null without a saved game.
    qe::MenuItem* continueItem = nullptr;

    // Classic only.
    bool dragging = false;
    qe::Layer* speedLayer = nullptr;
    qe::Sprite* speedBoard = nullptr;
    std::array<qe::Sprite*, kSpeedNumbers> speedNumbers{};
    float touchStartX = 0;
    float layerStartX = 0;

private:
    qe::MenuFocus* focus = nullptr;
    qe::MenuItem* startItem = nullptr;
    StartScene() = default;
    bool init();
    void addModeVariant();
    void addClassicVariant();
    void addSpeedStrip();
    qe::MenuItem* startButton(float y);
    // The Continue button at design row y when the mode has a saved game, else null.
    qe::MenuItem* continueButton(float y);
    // The menu, its focus starting on Continue if there is one, else on Start.
    void addButtons(qe::MenuItem* start, std::vector<qe::MenuItem*> items, qe::MenuItem* home);
    // Back to the mode selection, bottom right.
    qe::MenuItem* homeButton();
    qe::MenuItemToggle* musicSwitch(float x);
    qe::MenuItemToggle* soundSwitch(float x);
    // The mode's game screen through the fade; the start button's way runs the mode's startReset.
    void openGame(bool fromStartButton);
    template <class Screen> friend void listenToTouches(Screen*);
    bool onTouchBegan(const qe::Touch& touch);
    void onTouchMoved(const qe::Touch& touch);
    void onTouchEnded(const qe::Touch& touch);
};
