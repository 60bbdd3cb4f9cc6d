#pragma once
// How input finds its way through the running scene, shared by touches and keys.

#include <vector>

namespace qe {
class Node;
}

namespace qe::detail {

// Nodes of the tree in draw order: children with z < 0, the node, then the other children.
void collectDrawOrder(Node* node, std::vector<Node*>& out);

// The node is running and its root is the running scene (not a scene that is leaving).
bool inRunningScene(const Node* node);

} // namespace qe::detail
