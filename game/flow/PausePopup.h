#pragma once
// The pause overlay: a shade that darkens the game, a panel sliding in from above with resume,
// restart, menu, the music and sound switches and, in Classic, the control-scheme choice.
//
// The opener creates it, hands it the resume action (a call-back that re-enables the opener's
// menus), places it at (0, 0), disables its own menus and adds it above the game. Resume slides
// the panel out, removes the popup and runs the action in the same step.

#include "engine/core/ActionInstant.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "flow/SoundSwitches.h"

namespace qe {
class LayerColor;
class Menu;
class MenuItemToggle;
class MenuItem;
class Ref;
class Sprite;
} // namespace qe

// Whether one of the opener's children is a pause popup (open, or sliding in or out).
bool hasPausePopup(const qe::Node& opener);

class PausePopup : public qe::Layer, public SoundSwitches {
public:
    static PausePopup* create();

    // Keeps a reference to the action (replacing an earlier one) for as long as the popup lives.
    void setResumeAction(qe::CallFunc* action);

    void onClickGoOn(qe::Ref* item);
    // Resume was pressed: the panel slides out, and the resume action runs once it is gone.
    bool isClosing() const { return m_closing; }
    void onClickRestart(qe::Ref* item);
    void onClickMenu(qe::Ref* item);
    void onClickButton(qe::Ref* item);
    void onClickScreen(qe::Ref* item);
    void onClickMusic(qe::Ref* item);
    void onClickSound(qe::Ref* item);
    void showSwitches() override;

    // Classic only (null otherwise): the on-screen buttons and touch gestures choices.
    qe::MenuItem* buttonItem = nullptr;
    qe::MenuItem* touchItem = nullptr;
    qe::MenuItemToggle* musicToggle = nullptr;
    qe::MenuItemToggle* soundToggle = nullptr;
    qe::Menu* menu = nullptr; // the panel's items; disabled once resume is pressed
    qe::LayerColor* shade = nullptr;
    qe::Sprite* panel = nullptr;
    qe::RefPtr<qe::CallFunc> resumeAction;

private:
    PausePopup() = default;
    bool init();
    void close();
    bool m_closing = false;
};
