#pragma once
// The game-over screen of every mode: enters g_nScore into the mode's top three, saves the
// table, and shows the score, "newRecord" when it entered and the three best. Retry, menu and
// review.

#include "engine/core/Layer.h"

namespace qe {
class Ref;
class Scene;
} // namespace qe

class ResultScene : public qe::Layer {
public:
    static qe::Scene* createScene();
    static ResultScene* create();

    void onClickRetry(qe::Ref* item);
    void onClickBack(qe::Ref* item);
    void onClickReview(qe::Ref* item);

private:
    ResultScene() = default;
    bool init();
};
