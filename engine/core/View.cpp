/*
 * Makes views whose creating reference goes to the autorelease pool.
 */
#include "engine/core/View.h"

#include "engine/core/detail/Create.h"

namespace qe {

View* View::create(const std::string& title) {
    return detail::autoreleased(new View(title));
}

} // namespace qe
