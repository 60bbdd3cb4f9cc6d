#pragma once
// The view: the window (or offscreen surface) the game is drawn into, known by its title.

#include "engine/core/Ref.h"

#include <string>

namespace qe {

class View : public Ref {
public:
    static View* create(const std::string& title);
    const std::string& title() const { return m_title; }

private:
    explicit View(std::string title) : m_title(std::move(title)) {}
    std::string m_title;
};

} // namespace qe
