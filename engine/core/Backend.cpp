/*
 * Stores the program's backend pointer without owning it, then tells the audio side it changed.
 */
#include "engine/core/Backend.h"

#include "engine/core/Audio.h"

namespace qe {

namespace {
Backend* g_backend = nullptr;
}

void setBackend(Backend* newBackend) {
    g_backend = newBackend;
    Audio::instance().backendChanged();
}

Backend* backend() {
    return g_backend;
}

} // namespace qe
