/*
 * Passes events to one replaceable sink, a function-local static that is constructed on first use.
 */
#include "engine/core/Trace.h"

#include <utility>

namespace qe {

namespace {

TraceSink& sink() {
    static TraceSink s;
    return s;
}

} // namespace

void setTraceSink(TraceSink newSink) {
    sink() = std::move(newSink);
}

void trace(std::string_view kind, std::string_view detail) {
    if (sink()) sink()(kind, detail);
}

} // namespace qe
