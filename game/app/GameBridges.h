#pragma once
// The game's hooks towards platform services (store page, ads, analytics events) and the
// ad-event listener. Every hook traces "bridge <name>[ <argument>]"; only showRateUs and
// initListener do anything else. Main thread only.

#include "engine/core/Ads.h"

#include <string>

class GameBridges : public qe::AdListener {
public:
    // Opens the game's store page (Settings.h) through the engine's URL service.
    static void showRateUs();
    static void showInterstitialAds();
    static void showAdmobBanner();
    static void hideAdmobBanner();
    static void kxFiveStar();
    static void kx666();
    // Non-zero: the start button opens the game directly; 0 would send the player to the
    // tutorial first. Always 1.
    static int kxguide(int enterMode);
    static int kxkk();
    // An analytics event code (2 Classic start, 3 and 4 Classic result, 5 Classic pause menu,
    // mode + 8 a mode-selection choice); ignored.
    static void kxUM(int code);
    // Registers a fresh listener with the ad plug-in; it stays until the next registration.
    static void initListener();

    void adViewDidReceiveAd(const std::string& name) override;
};
