#include "app/AppDelegate.h"

#include "app/Globals.h"
#include "app/Language.h"
#include "app/Layout.h"
#include "app/NativeEntry.h"
#include "app/PausableScreen.h"
#include "engine/core/Ads.h"
#include "engine/core/Audio.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Keyboard.h"
#include "engine/core/PictureSet.h"
#include "engine/core/View.h"
#include "flow/GameKeys.h"
#include "flow/GameModes.h"
#include "flow/MainScreen.h"
#include "flow/StartScene.h"

AppDelegate::~AppDelegate() {
    qe::Audio::instance().end();
}

qe::SurfaceAttributes AppDelegate::surfaceAttributes() const {
    qe::SurfaceAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisampling = 0;
    return attributes;
}

bool AppDelegate::applicationDidFinishLaunching() {
    qe::Ads::init();
    qe::Ads::cache("home");
    qe::Ads::cache("gameover");

    auto& store = qe::KeyValueStore::instance();
    if (!store.getBool("FirstLaunch", false)) {
        store.setBool("FirstLaunch", true);
        store.flush();
        store.setBool("Sound", true);
        store.flush();
    }

    auto& director = qe::Director::instance();
    if (!director.view()) director.setView(qe::View::create("Quarvos"));
    // Sharp pictures and text on a screen larger than the design; the layout stays in 1x units.
    qe::setPictureSet(qe::pictureSetFor(drawnScale()));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    qe::KeyDispatcher::instance().setFallback(onGameKey);

    loadGameInfo();
    // Before the first screen: its pictures and texts are the language's.
    const std::string& asked = quarvos::launchOptions().language;
    if (const auto index = languageNumber(asked))
        setLanguage(*index);
    else
        setLanguage(matchLanguage(qe::backend() ? qe::backend()->preferredLanguages()
                                                : std::vector<std::string>{}));

    // The desktop driver may open a mode's start screen directly; the phone never does.
    const int startMode = quarvos::launchOptions().startMode;
    if (isGameMode(startMode)) {
        g_nEnterMode = startMode;
        director.runWithScene(StartScene::createScene());
    } else {
        director.runWithScene(MainScreen::createScene());
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // As a focus loss does: the player comes back to the pause popup (a phone's app switch
    // brings no focus loss).
    pauseRunningGame();
    qe::Director::instance().stopAnimation();
    qe::Audio::instance().stopBackgroundMusic(false);
    qe::Audio::instance().pauseAllEffects();
}

void AppDelegate::applicationDidLoseFocus() {
    // The popup first: opening it plays nothing, so no effect starts after the pause below.
    pauseRunningGame();
    qe::Audio::instance().stopBackgroundMusic(false);
    qe::Audio::instance().pauseAllEffects();
}

void AppDelegate::applicationDidGainFocus() {
    qe::Audio::instance().rewindBackgroundMusic();
    qe::Audio::instance().resumeAllEffects();
}

// The animation has to be restarted here because going to the background stopped it; focus gain
// has no such step, as focus loss leaves frames running.
void AppDelegate::applicationWillEnterForeground() {
    qe::Director::instance().startAnimation();
    qe::Audio::instance().rewindBackgroundMusic();
    qe::Audio::instance().resumeAllEffects();
}
