// The menu screens laid out at every portrait proportion the page plays at, from the tallest
// phones (9:21) to a tablet (3:4): no two buttons may overlap, so every tap lands on the button
// it is aimed at.

#include "flow/MainScene.h"
#include "flow/MainScreen.h"
#include "flow/StartScene.h"
#include "tests/game/app/GameFixture.h"

#include <functional>

namespace gametest {
namespace {

class ProportionsTest : public GameFixture {
protected:
    // The screen boxes of the shown buttons of the screen's menu, with their names.
    static std::vector<std::pair<std::string, qe::Rect>> buttonBoxes(qe::Node* screen) {
        std::vector<std::pair<std::string, qe::Rect>> boxes;
        qe::Menu* menu = menuOf(screen);
        for (qe::Node* child : menu->children())
            if (auto* item = dynamic_cast<qe::MenuItem*>(child); item && item->isVisible())
                boxes.emplace_back(item->name(),
                                   menu->nodeToWorldTransform().applyToRect(item->boundingBox()));
        return boxes;
    }
};

bool overlap(const qe::Rect& a, const qe::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

TEST_F(ProportionsTest, NoTwoButtonsOverlapFromTheTallestPhoneToATablet) {
    // Width 640, heights from 3:4 to 9:21 in steps of about 1/40 of the range, and the design.
    std::vector<float> heights{1136};
    for (int i = 0; i <= 40; ++i)
        heights.push_back(640.0f * 4 / 3 + (640.0f * 21 / 9 - 640.0f * 4 / 3) * i / 40);
    const struct {
        const char* name;
        std::function<qe::Scene*()> scene;
    } screens[] = {
        {"title", [] { return MainScreen::createScene(); }},
        {"mode selection", [] { return MainScene::createScene(); }},
        {"Classic start", [] { return (g_nEnterMode = kModeClassic, StartScene::createScene()); }},
        {"Drag start", [] { return (g_nEnterMode = kModeDrag, StartScene::createScene()); }},
        {"Drop start", [] { return (g_nEnterMode = kModeDrop, StartScene::createScene()); }},
        {"Touch-clear start",
         [] { return (g_nEnterMode = kModeTouchClear, StartScene::createScene()); }},
        {"Hexagon start", [] { return (g_nEnterMode = kModeHexagon, StartScene::createScene()); }},
    };
    for (float height : heights) {
        qe::Director::instance().setVisibleSize({640, height});
        for (const auto& screen : screens) {
            qe::Scene* scene = screen.scene();
            const auto boxes = buttonBoxes(run<qe::Node>(scene));
            ASSERT_GE(boxes.size(), 2u) << screen.name;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second))
                        << screen.name << " at 640x" << height << ": " << boxes[i].first << " and "
                        << boxes[j].first;
        }
    }
}

} // namespace
} // namespace gametest
