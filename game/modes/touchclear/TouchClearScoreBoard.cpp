/*
 * Builds the header once, laying out boxes and labels from where the pause button sits, then
 * leaves four endless actions to keep the numbers current. The screen only writes `targets`; each
 * action reads its field through a pointer, steps its own stored number towards it and redraws the
 * label. `create` therefore fills `targets` before `init`, which reads the starting texts from it
 * and hands out the addresses.
 */
#include "modes/touchclear/TouchClearScoreBoard.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "flow/FlowRules.h"
#include "flow/GameModes.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kFont = "fonts/font.ttf";
constexpr qe::Color3B kTitleColour{1, 244, 255};
constexpr qe::Color3B kValueColour{255, 202, 55};
constexpr float kRefreshSeconds = 0.02f;

// The on-screen half width of a label scaled by f.
float halfWidth(const qe::Label* label, float f) {
    // contentSize is unscaled, so a label 100 wide at f = 0.5 covers 50 on screen and gives 25
    // here.
    return label->contentSize().width * f / 2;
}

void placeLeftEdge(qe::Label* label, float left, float f) {
    label->setPosition(left + halfWidth(label, f), label->positionY());
}
void placeRightEdge(qe::Label* label, float right, float f) {
    label->setPosition(right - halfWidth(label, f), label->positionY());
}

// Every 0.02 s the value the label shows (from `shown`, kept here and in its tag for the view)
// steps towards *target; unless the step is skipped, the label shows the new value with its
// right edge at `right`.
void runRefresh(qe::Label* label, int shown, const int* target, bool (*skip)(int shown, int target),
                float right, float f) {
    // The count has to outlive this call and change from one refresh to the next, so the callback
    // holds it through a shared pointer.
    const auto value = std::make_shared<int>(shown);
    label->runAction(qe::RepeatForever::create(qe::Sequence::create({
        qe::DelayTime::create(kRefreshSeconds),
        qe::CallFunc::create([label, value, target, skip, right, f] {
            const int t = *target;
            // A skipped refresh leaves the text alone, which is why the plain score of the start
            // stays without commas until the score changes.
            if (skip(*value, t)) return;
            const int next = counterStep(*value, t);
            *value = next;
            label->setTag(next);
            label->setString(addDotsToInt(next));
            // The new text may have another width, so the edge is set only after setString.
            placeRightEdge(label, right, f);
        }),
    })));
}

bool skipWhenEqual(int shown, int target) {
    return shown == target;
}
// For the best score, which only climbs: with 500 shown, a score of 300 changes nothing, while 620
// makes it count up.
bool skipUnlessBelow(int shown, int target) {
    return shown >= target;
}
// For the level: its label is rewritten at each refresh, so it takes the refresh's right edge from
// the first one on, even when the level stays the same.
bool neverSkip(int /*shown*/, int /*target*/) {
    return false;
}

} // namespace

TouchClearScoreBoard* TouchClearScoreBoard::create(const Counters& values, bool goalShown) {
    auto* board = new TouchClearScoreBoard();
    board->targets = values;
    return finishCreate(board, board->init(goalShown));
}

bool TouchClearScoreBoard::init(bool goalShown) {
    const qe::Size visible = qe::Director::instance().visibleSize();
    const float vw = visible.width, vh = visible.height, f = minRatio();

    qe::MenuItemSprite* pause = newButton(
        "btnPause", vw - 50 * f, vh - 95 * f,
        [this](qe::Ref* sender) {
            // Looked up at the click, so the screen can set onPause after the header is created.
            if (onPause) onPause(sender);
        },
        RatioMin);
    pauseMenu = qe::Menu::create({pause});
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, 0);
    const float px = pause->positionX(), py = pause->positionY();
    const float pw = pause->contentSize().width, ph = pause->contentSize().height;

    // The boxes: the left pair from 10f off the left edge, the right pair up to the pause
    // button; the upper row on the button's top edge, the lower row 35 below its bottom edge.
    const float bw = (vw - 60 * f - 0.5f * pw * f) / 2;
    // The two boxes of a row meet exactly. With vw = 640, f = 1 and a button 80 wide at x = 590,
    // bw is (640 - 60 - 40) / 2 = 270: the left box spans 10 to 280, the right one 280 to 550, the
    // button's left edge.
    const float leftX = 10 * f + bw / 2, rightX = px - pw * f / 2 - bw / 2;
    const float upperY = py + ph * f / 2, lowerY = py - ph * f / 2 - 35;
    auto box = [&](float x, float y) {
        qe::Sprite* sprite = newSprite("scoreBg", x, y, this, 0, RatioMin);
        // bw is an on-screen width; dividing by f cancels the sprite's RatioMin scale. The height
        // keeps the picture's own.
        sprite->setContentSize({bw / f, sprite->contentSize().height});
        return sprite;
    };
    levelBox = box(leftX, upperY);
    goalBox = box(rightX, upperY);
    bestBox = box(leftX, lowerY);
    scoreBox = box(rightX, lowerY);
    const float leftOf = -bw / 2, rightOf = bw / 2;

    // Labels start at x = 0, since their width is known only once the text is set; the edge
    // helpers then move them into place.
    auto label = [&](const std::string& text, float size, qe::Color3B colour, float y) {
        qe::Label* l = newLabelTTF(text, kFont, size, 0, y, this, 0, RatioMin);
        l->setColor(colour);
        return l;
    };
    const int best = currentMode().bestScores()[0];
    const int score = targets.score, level = targets.level, goal = targets.goal;
    const std::string plainScore = std::to_string(score);

    levelTitle = label("Level", 24, kTitleColour, upperY);
    placeLeftEdge(levelTitle, leftX + leftOf + 55 * f, f);
    levelLabel = label(addDotsToInt(level), 24, kValueColour, upperY);
    placeRightEdge(levelLabel, leftX + rightOf - 55 * f, f);
    qe::Label* goalTitle = label("Goal\nScore", 20, kTitleColour, upperY);
    placeLeftEdge(goalTitle, rightX + leftOf + 25 * f, f);
    // Without goalShown the label holds the score until its first refresh replaces it with the
    // count from -1.
    goalLabel =
        label(goalShown ? addDotsToInt(goal) : plainScore, 20, qe::Color3B::white(), upperY);
    placeRightEdge(goalLabel, rightX + rightOf - 15 * f, f);
    qe::Label* bestTitle = label("High\nScore", 24, kTitleColour, py - (ph + 35) * f / 2);
    placeLeftEdge(bestTitle, leftX + leftOf + 40 * f, f);
    bestLabel = label(addDotsToInt(best), 20, kValueColour, py - ph * f / 2 - 20);
    placeRightEdge(bestLabel, leftX + rightOf - 40 * f, f);
    qe::Label* scoreTitle = label("Score", 24, kTitleColour, py - ph * f / 2 - 30);
    placeLeftEdge(scoreTitle, rightX + leftOf + 20 * f, f);
    scoreLabel = label(plainScore, 24, kValueColour, py - ph * f / 2 - 30);
    placeRightEdge(scoreLabel, rightX + rightOf - 40 * f, f);

    scoreLabel->setTag(score);
    bestLabel->setTag(best);
    levelLabel->setTag(level);
    // The goal label counts from -1, the default tag it keeps until then, up to the goal.
    constexpr int kGoalFrom = -1;
    // The 20 is not scaled by f, unlike the 15.
    const float goalRight = rightX + rightOf - 20 - 15 * f;
    if (goalShown) {
        goalLabel->setTag(goal);
        placeRightEdge(goalLabel, goalRight, f);
    }

    runRefresh(scoreLabel, score, &targets.score, skipWhenEqual, rightX + rightOf - 15 * f, f);
    // The best label follows the score rather than a stored best, so it rises together with a
    // score that passes it. Its right edge also shifts by 30 at its first change, from the place
    // given above.
    runRefresh(bestLabel, best, &targets.score, skipUnlessBelow, leftX + rightOf - 30 - 40 * f, f);
    runRefresh(levelLabel, level, &targets.level, neverSkip, leftX + rightOf - 35 * f, f);
    runRefresh(goalLabel, goalShown ? goal : kGoalFrom, &targets.goal, skipWhenEqual, goalRight, f);
    return true;
}
