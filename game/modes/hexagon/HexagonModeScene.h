#pragma once
// The Hexagon mode's game screen: the tray screen with the Hexagon board and Hexagon pieces.

#include "modes/tray/TrayModeScene.h"

namespace qe {
class Scene;
}

class HexagonModeScene : public TrayModeScene {
public:
    // A scene holding a new screen (the scene alone if the screen cannot start).
    static qe::Scene* createScene();
    static HexagonModeScene* create();

private:
    HexagonModeScene() = default;
    TrayBoard* createBoard() override;
    TrayPieceSprite* createPiece() override;
};
