#pragma once
// The root of a tree that the director runs. Content size = visible size, anchor (0, 0).

#include "engine/core/Node.h"

namespace qe {

class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

} // namespace qe
