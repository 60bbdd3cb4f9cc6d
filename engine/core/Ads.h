#pragma once
// The ad plug-in's surface: initialise, cache a placement by name, register a listener. This
// build has no ad network behind it: calls are logged and traced ("ads ..."), and no ad event
// is ever delivered.

#include <string>

namespace qe {

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void adViewDidReceiveAd(const std::string& /*name*/) {}
    virtual void adViewDidFailToReceiveAd(const std::string& /*name*/,
                                          const std::string& /*error*/) {}
    virtual void adWillPresentScreen(const std::string& /*name*/) {}
    virtual void adDidDismissScreen(const std::string& /*name*/) {}
    virtual void adWillLeaveApplication(const std::string& /*name*/) {}
    virtual void adDidReward(const std::string& /*name*/, const std::string& /*currency*/,
                             double /*amount*/) {}
    virtual void adDidFailToPresent(const std::string& /*name*/) {}
};

class Ads {
public:
    static void init();
    static void cache(const std::string& placement);
    // Not owned: the listener must outlive the plug-in's use of it.
    static void setListener(AdListener* listener);
    static AdListener* listener();
};

} // namespace qe
