#pragma once
// The Drag mode's game screen: the tray screen with the Drag board and Drag pieces.

#include "modes/tray/TrayModeScene.h"

namespace qe {
class Scene;
}

class DragModeScene : public TrayModeScene {
public:
    // A scene holding a new screen; null if the screen cannot start.
    static qe::Scene* createScene();
    // A scene holding the screen of a saved game, opened paused; null, with what is wrong in
    // problem, if it cannot be played (flow/GameModes.h).
    static qe::Scene* resumeScene(const nlohmann::json& game, std::string& problem);
    static DragModeScene* create();

private:
    DragModeScene() = default;
    TrayBoard* createBoard() override;
    TrayPieceSprite* createPiece() override;
};
