#include "engine/core/Action.h"

namespace qe {

void Action::startWithTarget(Node* target) {
    m_target = target;
}

// A cleared target also tells a composite stepping its children that it was stopped meanwhile.
void Action::stop() {
    m_target = nullptr;
}

} // namespace qe
