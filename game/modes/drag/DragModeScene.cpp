/*
 * Plugs the Drag board and piece into the tray screen through two factory overrides, and wraps
 * that screen in a scene.
 */
#include "modes/drag/DragModeScene.h"

#include "app/Create.h"
#include "engine/core/Scene.h"
#include "modes/drag/DragModeBoard.h"
#include "modes/drag/QuarvosSprite.h"

qe::Scene* DragModeScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (DragModeScene* layer = create()) scene->addChild(layer);
    return scene;
}

DragModeScene* DragModeScene::create() {
    auto* layer = new DragModeScene();
    return finishCreate(layer, layer->init());
}

// Null when the board cannot load its pictures, so the caller has to check.
TrayBoard* DragModeScene::createBoard() {
    return DragModeBoard::create();
}

TrayPieceSprite* DragModeScene::createPiece() {
    return QuarvosSprite::create();
}
