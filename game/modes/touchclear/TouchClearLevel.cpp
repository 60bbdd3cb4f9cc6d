#include "modes/touchclear/TouchClearLevel.h"

#include "app/Create.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "modes/touchclear/TouchClearRules.h"

#include <string>

namespace {

constexpr float kFlySeconds = 0.5f;

// Flies the node horizontally to x after `wait` seconds, holds it `hold` seconds, removes it.
void flyIn(qe::Node* node, float wait, float x, float hold) {
    node->runAction(qe::Sequence::create({qe::DelayTime::create(wait),
                                          qe::MoveTo::create(kFlySeconds, {x, node->positionY()}),
                                          qe::DelayTime::create(hold), qe::RemoveSelf::create()}));
}

// One line: the word starting at wordStartX, its digits (pictures "<digitStem><digit>")
// starting `lead` to the right of their resting places.
void addLine(qe::Node* intro, const char* word, float wordStartX, const std::string& digitStem,
             int value, int pitch, float lead, float y, float wait, float hold) {
    const float f = minRatio();
    const float vw = qe::Director::instance().visibleSize().width;
    qe::Sprite* sprite = newSpriteLanguage(word, wordStartX, y, intro, 0, RatioMin);
    const auto wordWidth = static_cast<int>(sprite->contentSize().width * f);
    const touchclear::IntroLine line = touchclear::introLine(value, pitch, wordWidth, vw);
    flyIn(sprite, wait, line.wordX, hold);
    const std::vector<int> digits = touchclear::digitsOf(value);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        qe::Sprite* digit = newSprite(numbered(digitStem, digits[i]), line.digitXs[i] + lead, y,
                                      intro, 0, RatioMin);
        flyIn(digit, wait, line.digitXs[i], hold);
    }
}

} // namespace

TouchClearLevel* TouchClearLevel::create(int level, int goal) {
    auto* intro = new TouchClearLevel();
    intro->init(level, goal);
    return finishCreate(intro, true);
}

void TouchClearLevel::init(int level, int goal) {
    const qe::Size visible = qe::Director::instance().visibleSize();
    const float vw = visible.width, vh = visible.height, f = minRatio();
    const auto a = static_cast<int>(50 * f);
    const auto levelPitch = static_cast<int>(80 * f);
    const auto goalPitch = static_cast<int>(40 * f);
    const auto goalLead = static_cast<int>(200 * f);
    // The level line starts with its word centred on the right edge, the goal line a further
    // 200f out and half a second later; both are gone 2 s after creation.
    addLine(this, "level", vw, "level_", level, levelPitch, vw / 2, vh / 2 + static_cast<float>(a),
            0, 1.5f);
    addLine(this, "goal", vw + static_cast<float>(goalLead), "score_", goal, goalPitch,
            vw / 2 + static_cast<float>(goalLead), vh / 2 - static_cast<float>(a), 0.5f, 1.0f);
}
