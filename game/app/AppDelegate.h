#pragma once
// The application object: launch (ads, first-launch keys, view, frame interval, game state,
// first scene), background and foreground. Its destruction shuts the audio engine down.

#include "engine/core/Application.h"

class AppDelegate : public qe::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    qe::SurfaceAttributes surfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
