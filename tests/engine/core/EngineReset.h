#pragma once
// The one way tests hand the engine's process-wide services back: what a case leaves in them
// would otherwise leak into the next case of the same program.

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/PictureSet.h"
#include "engine/core/Texture.h"
#include "engine/core/Trace.h"

namespace qe::test {

// No scene (and so none of its timers, actions and touches), nothing left in the release pool,
// no cached picture, the 1x picture set, a store without folder, values or merge hook, no backend,
// no trace or log sink, English spoken. The asset folder is left alone: fixtures that move it put
// their own back.
inline void resetEngine() {
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    TextureCache::instance().clear();
    setPictureSet(1);
    KeyValueStore::instance().setFolder("");
    KeyValueStore::instance().setMergeHook({});
    setBackend(nullptr);
    setTraceSink({});
    setLogSink({});
    setSpokenLanguage("en", {});
}

} // namespace qe::test
