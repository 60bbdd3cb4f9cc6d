/*
 * Checks that Application::instance() follows the newest application still alive, even when
 * applications are destroyed out of order.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <memory>

namespace qe {
namespace {

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, InstanceIsTheNewestLiveApplication) {
    // Holds only while no other Application is alive in the test process.
    EXPECT_EQ(Application::instance(), nullptr);
    auto first = std::make_unique<TestApp>();
    auto second = std::make_unique<TestApp>();
    auto third = std::make_unique<TestApp>();
    EXPECT_EQ(Application::instance(), third.get());
    second.reset(); // out of order: the chain closes over it
    EXPECT_EQ(Application::instance(), third.get());
    third.reset();
    // Had the chain kept its link to the destroyed second application, this would not lead back to
    // the first.
    EXPECT_EQ(Application::instance(), first.get());
    first.reset();
    EXPECT_EQ(Application::instance(), nullptr);
}

} // namespace
} // namespace qe
