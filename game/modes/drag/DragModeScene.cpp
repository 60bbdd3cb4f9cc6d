/*
 * Builds the Drag game's screen, new or from a saved game, and wraps it in a scene. Play itself
 * runs in the tray base class, which gets its board and pieces from the two overrides here.
 */
#include "modes/drag/DragModeScene.h"

#include "app/Create.h"
#include "modes/drag/DragModeBoard.h"
#include "modes/drag/QuarvosSprite.h"

qe::Scene* DragModeScene::createScene() {
    return sceneWith(create());
}

qe::Scene* DragModeScene::resumeScene(const nlohmann::json& game, std::string& problem) {
    auto* layer = new DragModeScene();
    return sceneWith(finishCreate(layer, layer->init(game, problem)));
}

DragModeScene* DragModeScene::create() {
    auto* layer = new DragModeScene();
    return finishCreate(layer, layer->init());
}

TrayBoard* DragModeScene::createBoard() {
    return DragModeBoard::create();
}

TrayPieceSprite* DragModeScene::createPiece() {
    return QuarvosSprite::create();
}
