#include "app/GameBridges.h"

#include "app/Settings.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"

#include <memory>
#include <string>

namespace {

void traceHook(const char* name) {
    qe::trace("bridge", name);
}

void traceHook(const char* name, int argument) {
    qe::trace("bridge", std::string(name) + " " + std::to_string(argument));
}

} // namespace

void GameBridges::showRateUs() {
    traceHook("showRateUs");
    const std::string address = kStorePageUrl;
    qe::Director::instance().openURL(address);
}

void GameBridges::showInterstitialAds() {
    traceHook("showInterstitialAds");
}
void GameBridges::showAdmobBanner() {
    traceHook("showAdmobBanner");
}
void GameBridges::hideAdmobBanner() {
    traceHook("hideAdmobBanner");
}
void GameBridges::kxFiveStar() {
    traceHook("kxFiveStar");
}
void GameBridges::kx666() {
    traceHook("kx666");
}

int GameBridges::kxguide(int enterMode) {
    traceHook("kxguide", enterMode);
    return 1;
}

int GameBridges::kxkk() {
    traceHook("kxkk");
    return 1;
}

void GameBridges::kxUM(int code) {
    traceHook("kxUM", code);
}

void GameBridges::initListener() {
    traceHook("initListener");
    // The plug-in keeps a plain pointer; the slot owns the listener until the next registration
    // replaces it (the older one is no longer reachable through the plug-in by then).
    static std::unique_ptr<GameBridges> current;
    auto fresh = std::make_unique<GameBridges>();
    qe::Ads::setListener(fresh.get());
    current = std::move(fresh);
}

void GameBridges::adViewDidReceiveAd(const std::string& /*name*/) {}
