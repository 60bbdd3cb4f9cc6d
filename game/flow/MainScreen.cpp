#include "flow/MainScreen.h"

#include "app/Create.h"
#include "app/GameBridges.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/Settings.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "flow/GameScreens.h"
#include "flow/MainScene.h"
#include "flow/MenuParts.h"

namespace {

// Button tags for the switch in onClickEnterMode(). They are not EnterMode values, although the
// handler's name suggests it, and g_nEnterMode is left alone here.
enum Tag { kTagRate = 1, kTagSound = 3, kTagMoreApps = 4, kTagPlay = 5 };

} // namespace

qe::Scene* MainScreen::createScene() {
    return sceneWith(create());
}

MainScreen* MainScreen::create() {
    auto* layer = new MainScreen();
    return finishCreate(layer, layer->init());
}

bool MainScreen::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, h = size.height;

    newSprite("Main_BG", w / 2, h / 2, this, 0, RatioXY);
    qe::Sprite* logo = newSprite("logo", w / 2, getY(-600), this, 0, RatioMin);
    logo->setAnchorPoint({0.5f, 0});
    logo->runAction(qe::EaseElasticOut::create(qe::MoveTo::create(2, {w / 2, getY(500)}), 0.3f));

    newSprite("Main_Jaguar", getX(70), getY(850), this, 0, RatioMin);
    newSprite("Main_Fox", getX(570), getY(850), this, 0, RatioMin);
    newSprite("Upper-Leaves", w / 2, getY(67), this, 0, RatioMin);
    newSprite("Lower-Leaves", w / 2, getY(989), this, 0, RatioMin);

    auto click = [this](qe::Ref* item) { onClickEnterMode(item); };
    auto button = [&](const char* stem, float x, float y, int tag, Ratio ratio) {
        qe::MenuItemSprite* item = newButtonLanguage(stem, x, y, click, ratio);
        item->setTag(tag);
        return item;
    };
    // The top row is spaced by the width: on a screen taller than the design its buttons shrink
    // with the width too, or the sound and more-apps buttons would overlap.
    qe::MenuItemSprite* rate = button("Main_Rate", getX(60), getY(50), kTagRate, RatioMin);
    soundButton = button("Main_Sound off", getX(480), getY(50), kTagSound, RatioMin);
    qe::MenuItemSprite* moreApps =
        button("Main_More Apps", getX(580), getY(50), kTagMoreApps, RatioMin);
    // The play button's 80 is in real units, not design rows.
    qe::MenuItemSprite* play = button("Main_Play", w / 2, h / 2 - 80, kTagPlay, RatioY);
    addMenu(this, {rate, soundButton, moreApps, play});
    addMenuFocus(this, play, nullptr);

    playButtonSound();
    applySoundVolume();
    if (g_bSound) showSoundState();

    addAdsSprite(this);
    scheduleUpdate();
    GameBridges::initListener();
    return true;
}

void MainScreen::update(float /*dt*/) {}

void MainScreen::showSoundState() {
    // Only the normal picture follows the switch; pressed and disabled stay the tinted "off".
    soundButton->setNormalImage(
        qe::Sprite::create(languagePicture(g_bSound ? "Main_Sound On" : "Main_Sound off")));
    // Named after the picture shown, as the other buttons are.
    soundButton->setName(g_bSound ? "Main_Sound On" : "Main_Sound off");
}

void MainScreen::onClickEnterMode(qe::Ref* item) {
    playButtonSound();
    switch (senderTag(item)) {
    case kTagRate:
        qe::Director::instance().openURL(kStorePageUrl);
        break;
    case kTagSound:
        // The switch comes first, because showSoundState() draws g_bSound as it stands at the
        // call.
        switchSound();
        showSoundState();
        break;
    case kTagMoreApps:
        qe::Director::instance().openURL(kDeveloperPageUrl);
        break;
    case kTagPlay:
        replaceSceneFading(MainScene::createScene());
        break;
    default:
        break;
    }
}
