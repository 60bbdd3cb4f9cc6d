#pragma once
// The game's native entry point, called by the platform at start-up: by the phone's activity
// (platform/android) and by the desktop program alike. It logs one line, creates the application
// object and keeps it in the process-wide owner slot (a second call replaces and destroys the
// earlier object). The platform then runs the engine's loop, which asks the application to launch.

#include <string>

namespace quarvos {

// Options the desktop driver may set before the entry point runs; the phone leaves them alone.
struct LaunchOptions {
    // -1: start on the title screen; 0..4: start on that mode's start screen with
    // g_nEnterMode set to it.
    int startMode = -1;
    // Seed of the game's random generator (the game's own rule is 0).
    unsigned seed = 0;
    // A code of kLanguageCodes (app/Language.h) to speak; empty: the player's system decides.
    std::string language = {};
};
void setLaunchOptions(const LaunchOptions& options);
const LaunchOptions& launchOptions();

void nativeInit();
// Destroys the application object (shutting its audio down); used when the program ends.
void nativeShutdown();

} // namespace quarvos
