#pragma once
// The Hexagon mode's game screen: the tray screen with the Hexagon board and Hexagon pieces.

#include "modes/tray/TrayModeScene.h"

namespace qe {
class Scene;
}

class HexagonModeScene : public TrayModeScene {
public:
    // A scene holding a new screen; null if the screen cannot start.
    static qe::Scene* createScene();
    // A scene holding the screen of a saved game, opened paused; null, with what is wrong in
    // problem, if it cannot be played (flow/GameModes.h).
    static qe::Scene* resumeScene(const nlohmann::json& game, std::string& problem);
    static HexagonModeScene* create();

private:
    HexagonModeScene() = default;
    TrayBoard* createBoard() override;
    TrayPieceSprite* createPiece() override;
};
