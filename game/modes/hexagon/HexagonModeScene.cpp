/*
 * Supplies the tray screen with its Hexagon parts through two factory overrides, which pass on
 * whatever create() returns, null included. The rules arrive with the board, so none are set here.
 */
#include "modes/hexagon/HexagonModeScene.h"

#include "app/Create.h"
#include "engine/core/Scene.h"
#include "modes/hexagon/HexagonModeBoard.h"
#include "modes/hexagon/HexagonSprite.h"

qe::Scene* HexagonModeScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (HexagonModeScene* layer = create()) scene->addChild(layer);
    return scene;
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
