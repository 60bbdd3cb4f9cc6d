#pragma once
// The application object: launch (ads, first-launch keys, view, frame interval, game state,
// first scene), background and foreground, focus loss and return. Its destruction shuts the audio
// engine down.

#include "engine/core/Application.h"

class AppDelegate : public qe::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    qe::SurfaceAttributes surfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Losing the focus pauses a game in progress (its pause popup opens) and stops the music
    // and the effects; regaining it brings the sound back and leaves the popup waiting.
    void applicationDidLoseFocus() override;
    void applicationDidGainFocus() override;
};
