#include "engine/core/Application.h"

namespace qe {

namespace {
Application* g_current = nullptr;
}

Application::Application() : m_previous(g_current) {
    g_current = this;
}

Application::~Application() {
    // Unlink from the chain of live applications, wherever this one sits in it.
    for (Application** link = &g_current; *link; link = &(*link)->m_previous) {
        if (*link == this) {
            *link = m_previous;
            return;
        }
    }
}

Application* Application::instance() {
    return g_current;
}

} // namespace qe
