/*
 * Walks the node tree, downwards to list it in draw order and upwards to find a node's root.
 */
#include "engine/core/detail/SceneOrder.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace qe::detail {

void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->children();
    std::size_t i = 0;
    // Relies on children being sorted by z: with -1, 0 and 2, one child precedes the node and two
    // follow.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        collectDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i)
        collectDrawOrder(children[i], out);
}

bool inRunningScene(const Node* node) {
    const Scene* scene = Director::instance().runningScene();
    if (!scene || !node->isRunning()) return false;
    while (node->parent())
        node = node->parent();
    return node == scene;
}

} // namespace qe::detail
