/*
 * Supplies the tray screen with its board and pieces through createBoard and createPiece, and
 * wraps a new or a resumed screen in a scene.
 */
#include "modes/hexagon/HexagonModeScene.h"

#include "app/Create.h"
#include "modes/hexagon/HexagonModeBoard.h"
#include "modes/hexagon/HexagonSprite.h"

qe::Scene* HexagonModeScene::createScene() {
    return sceneWith(create());
}

qe::Scene* HexagonModeScene::resumeScene(const nlohmann::json& game, std::string& problem) {
    auto* layer = new HexagonModeScene();
    // problem is handed on to init, so the reason for a refusal reaches the caller.
    return sceneWith(finishCreate(layer, layer->init(game, problem)));
}

HexagonModeScene* HexagonModeScene::create() {
    auto* layer = new HexagonModeScene();
    return finishCreate(layer, layer->init());
}

TrayBoard* HexagonModeScene::createBoard() {
    return HexagonModeBoard::create();
}

TrayPieceSprite* HexagonModeScene::createPiece() {
    return HexagonSprite::create();
}
