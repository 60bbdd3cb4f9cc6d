/*
 * Shows short-lived texts made of differently coloured pieces: one for a clearing, one for the
 * cubes left and their award. Both leave the layout to addLine, which makes a label per piece,
 * measures them, centres the row and gives each label its own sequence of 1.5 s shown and 0.5 s
 * fading, after which the label removes itself.
 */
#include "modes/touchclear/TouchClearBanners.h"

#include "app/Create.h"
#include "app/Language.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "modes/touchclear/TouchClearRules.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "fonts/font.ttf";
constexpr float kHoldSeconds = 1.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr qe::Color3B kCountColour{255, 0, 0};
constexpr qe::Color3B kPointsColour{255, 202, 55};

// The colour is set per label, so a sentence is split wherever its colour changes.
struct Piece {
    std::string text;
    qe::Color3B colour = qe::Color3B::white();
};

std::string number(int value) {
    return std::to_string(value); // as "%d"
}

// One line of pieces at height y, touching each other and centred, each fading on its own.
void addLine(qe::Node* banner, const std::vector<Piece>& pieces, float y, float size) {
    const float f = minRatio();
    std::vector<qe::Label*> labels;
    std::vector<float> widths;
    for (const Piece& piece : pieces) {
        qe::Label* label = newLabelTTF(piece.text, kFont, size, 0, y, banner, 0, RatioMin);
        label->setColor(piece.colour);
        labels.push_back(label);
        // The factor brings the label's width to the units of the visible width. Centring needs
        // the widths of the whole row, so labels are first made at x = 0 and moved in the second
        // loop.
        widths.push_back(label->contentSize().width * f);
    }
    const std::vector<float> centres =
        touchclear::lineCentres(widths, qe::Director::instance().visibleSize().width);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setPosition(centres[i], y);
        labels[i]->runAction(
            qe::Sequence::create({qe::DelayTime::create(kHoldSeconds),
                                  qe::FadeOut::create(kFadeSeconds), qe::RemoveSelf::create()}));
    }
}

} // namespace

TouchClearScore* TouchClearScore::create(int cells, int points) {
    auto* banner = new TouchClearScore();
    banner->displayScoreInEnglish(cells, points);
    return finishCreate(banner, true);
}

void TouchClearScore::displayScoreInEnglish(int cells, int points) {
    const float vh = qe::Director::instance().visibleSize().height;
    // Pieces touch, so the gaps around the numbers come from the spaces inside the texts: 5 cells
    // and 40 points read "cleard 5 in a roll,gained 40 score" when untranslated.
    addLine(this,
            {{N_("cleard ")},
             {number(cells), kCountColour},
             {N_(" in a roll,gained ")},
             {number(points), kPointsColour},
             {N_(" score")}},
            vh - 230 * minRatio(), 24);
}

TouchClearRemainScore* TouchClearRemainScore::create(int remain) {
    auto* banner = new TouchClearRemainScore();
    banner->displayScoreInEnglish(remain);
    return finishCreate(banner, true);
}

void TouchClearRemainScore::displayScoreInEnglish(int remain) {
    const float vh = qe::Director::instance().visibleSize().height, f = minRatio();
    // With a visible height of 800 and a ratio of 1 the two lines stand at 430 and 370.
    addLine(this, {{number(remain), kCountColour}, {N_(" cubes left")}}, vh / 2 + 30 * f, 30);
    addLine(
        this,
        {{N_("award ")}, {number(touchclear::shownAward(remain)), kPointsColour}, {N_(" score")}},
        vh / 2 - 30 * f, 45);
}
