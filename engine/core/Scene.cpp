/*
 * Builds scenes sized to the director's visible size as it is at construction.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/detail/Create.h"

namespace qe {

Scene::Scene() {
    setContentSize(Director::instance().visibleSize());
}

Scene* Scene::create() {
    return detail::autoreleased(new Scene);
}

} // namespace qe
