#include "app/NativeEntry.h"

#include "app/AppDelegate.h"
#include "app/SavedGame.h"
#include "engine/core/Log.h"

#include <memory>

namespace quarvos {

namespace {

LaunchOptions g_launchOptions;
std::unique_ptr<AppDelegate> g_application;

} // namespace

void setLaunchOptions(const LaunchOptions& options) {
    g_launchOptions = options;
}

const LaunchOptions& launchOptions() {
    return g_launchOptions;
}

void nativeInit() {
    qe::log(qe::LogPriority::Debug, "main", "nativeInit: creating the application");
    auto fresh = std::make_unique<AppDelegate>();
    // Store the new object first; the older one is destroyed only once it has been replaced.
    std::unique_ptr<AppDelegate> older = std::move(g_application);
    g_application = std::move(fresh);
    older.reset();
}

void nativeShutdown() {
    g_application.reset();
    // The last moves' saved games are on the disk before the program ends.
    finishSavedGameWrites();
}

} // namespace quarvos
