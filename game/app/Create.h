#pragma once
// The static factory pattern of the game's nodes and the scene wrapper of its screens.

#include "engine/core/Scene.h"

// Finishes a static factory: a node whose initialisation failed is destroyed and null returned;
// otherwise the node goes to the deferred-release pool (the scene graph takes it from there).
template <class T> T* finishCreate(T* node, bool initialised) {
    if (!initialised) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

// A new scene holding the layer; null if the layer is null.
inline qe::Scene* sceneWith(qe::Node* layer) {
    if (!layer) return nullptr;
    qe::Scene* scene = qe::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The tag of the menu item (or node) a click handler received; -1 for anything else.
inline int senderTag(qe::Ref* sender) {
    auto* node = dynamic_cast<qe::Node*>(sender);
    return node ? node->tag() : -1;
}
