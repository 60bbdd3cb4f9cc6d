/*
 * Builds the score labels and the pause button and keeps both numbers counting. The game has
 * nothing to call when points come in: each label's repeating action reads g_nScore at every tick
 * and moves its own number one step. ScoreBoard puts the labels on its own layer, while
 * addScoreLabels() accepts another parent, and showCounters() restarts both counts from given
 * values.
 */
#include "flow/ScoreBoard.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "flow/FlowRules.h"
#include "flow/GameModes.h"
#include "flow/MenuParts.h"

#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr const char* kFont = "fonts/font.ttf";
constexpr qe::Color3B kCaptionColour{1, 244, 255};
constexpr qe::Color3B kBestColour{255, 202, 55};
constexpr float kCounterSeconds = 0.02f;

// Every 0.02 s the value the label shows (from `shown`, kept here and in its tag for the view)
// takes one step towards g_nScore.
void runCounter(qe::Label* label, int shown, int (*step)(int shown, int target)) {
    // Shared, because the callback outlives this call; the next step starts from this value even
    // if the label's tag or text is changed elsewhere.
    const auto value = std::make_shared<int>(shown);
    label->runAction(qe::RepeatForever::create(qe::Sequence::create({
        qe::DelayTime::create(kCounterSeconds),
        qe::CallFunc::create([label, value, step] {
            const int next = step(*value, g_nScore);
            // Without a change the text is not rebuilt, which spares the work on every idle tick.
            if (next == *value) return;
            *value = next;
            label->setTag(next);
            label->setString(addDotsToInt(next));
        }),
    })));
}

} // namespace

std::pair<qe::Label*, qe::Label*> addScoreLabels(qe::Node* parent, float p, float captionRise,
                                                 int score) {
    const float w = qe::Director::instance().visibleSize().width, s = minRatio();
    // Target and shown score start equal, so a resumed score does not run up from 0.
    g_nScore = score;
    newLabelTTF("score", kFont, 42, w / 2, p + captionRise, parent, 0, RatioMin)
        ->setColor(kCaptionColour);
    newSprite("scoreBg", w / 2, p - 15 * s, parent, 0, RatioMin);
    qe::Label* scoreLabel = newLabelTTF("0", kFont, 24, w / 2, p - 15 * s, parent, 0, RatioMin);
    if (score != 0) scoreLabel->setString(addDotsToInt(score)); // a resumed game's, at once
    scoreLabel->setTag(score);
    newLabelTTF("HIGH", kFont, 20, 70 * s, p + 50 * s, parent, 0, RatioMin)
        ->setColor(kCaptionColour);
    newLabelTTF("SCORE", kFont, 20, 70 * s, p + 25 * s, parent, 0, RatioMin)
        ->setColor(kCaptionColour);
    const int best = currentMode().bestScores()[0];
    qe::Label* bestLabel =
        newLabelTTF(addDotsToInt(best), kFont, 20, 70 * s, p - 15 * s, parent, 0, RatioMin);
    bestLabel->setTag(best);
    bestLabel->setColor(kBestColour);
    runCounter(scoreLabel, score, counterStep);
    runCounter(bestLabel, best, bestCounterStep);
    return {scoreLabel, bestLabel};
}

ScoreBoard* ScoreBoard::create() {
    auto* board = new ScoreBoard();
    return finishCreate(board, board->init());
}

void ScoreBoard::showCounters(int score, int best) {
    const std::pair<qe::Label*, int> shown[] = {{scoreLabel, score}, {bestLabel, best}};
    for (const auto& [label, value] : shown) {
        // An old counter keeps its own value and would soon overwrite the new one. g_nScore is not
        // set here: showing 500 while it is still 0 gives the score counter 0 as its target.
        label->stopAllActions();
        label->setTag(value);
        label->setString(addDotsToInt(value));
    }
    runCounter(scoreLabel, score, counterStep);
    runCounter(bestLabel, best, bestCounterStep);
}

bool ScoreBoard::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, s = minRatio();
    // With height 960 and s = 1, p is 865: the caption sits at 935, the score at 850, "HIGH" at
    // 915 and "SCORE" at 890.
    const float p = size.height - 95 * s; // the pause button's y

    pauseMenu = addMenu(this, {newButton(
                                  "btnPause", w - 50 * s, p,
                                  [this](qe::Ref* item) {
                                      // Looked up at the press, so the owner can assign onPause
                                      // after create(); calling an empty std::function would
                                      // throw.
                                      if (onPause) onPause(item);
                                  },
                                  RatioMin)});
    std::tie(scoreLabel, bestLabel) = addScoreLabels(this, p, 70 * s);
    return true;
}
