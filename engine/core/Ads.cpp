/*
 * Logs the ad calls and keeps one listener pointer for the whole process; setting another replaces
 * it and null clears it.
 */
#include "engine/core/Ads.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace qe {

namespace {
AdListener* g_listener = nullptr;
}

void Ads::init() {
    log(LogPriority::Debug, "ads", "init");
    trace("ads", "init");
}

void Ads::cache(const std::string& placement) {
    log(LogPriority::Debug, "ads", "cache %s", placement.c_str());
    trace("ads", "cache " + placement);
}

// Logged but, unlike init() and cache(), not traced.
void Ads::setListener(AdListener* listener) {
    log(LogPriority::Debug, "ads", "listener %s", listener ? "set" : "cleared");
    g_listener = listener;
}

AdListener* Ads::listener() {
    return g_listener;
}

} // namespace qe
