// What destroying a tree costs per node, at 1,000 and 10,000 children of one parent: plain
// nodes, and nodes that each run an action and a timer and have a touch listener (as a board's
// cells, pieces and effects do). Linear destruction keeps the time per node flat from 1k to 10k.
//
// One iteration builds the tree outside the timing and then times the parent's release, which
// destroys every child.

#include "engine/core/ActionInterval.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

#include <benchmark/benchmark.h>

namespace {

void destroy(benchmark::State& state, bool busy) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        qe::Node* parent = qe::Node::create();
        parent->retain();
        for (int i = 0; i < count; ++i) {
            qe::Node* child = qe::Node::create();
            parent->addChild(child);
            if (!busy) continue;
            child->runAction(qe::MoveBy::create(10, {1, 1}));
            child->schedule([](float) {}, 1, "tick");
            qe::TouchDispatcher::instance().addListener(qe::TouchListener::create(), child);
        }
        qe::AutoreleasePool::instance().drain();
        state.ResumeTiming();
        parent->release();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK_CAPTURE(destroy, plain, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(destroy, busy, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
