#pragma once
// The Drag mode's game screen: the tray screen with the Drag board and Drag pieces.

#include "modes/tray/TrayModeScene.h"

namespace qe {
class Scene;
}

class DragModeScene : public TrayModeScene {
public:
    // A scene holding a new screen (the scene alone if the screen cannot start).
    static qe::Scene* createScene();
    static DragModeScene* create();

private:
    DragModeScene() = default;
    TrayBoard* createBoard() override;
    TrayPieceSprite* createPiece() override;
};
