// What destroying a tree costs per node, at 1,000 and 10,000 children of one parent: plain
// nodes, and nodes that each run an action and a timer and have a touch listener (as a board's
// cells, pieces and effects do). Linear destruction keeps the time per node flat from 1k to 10k.
//
// One iteration builds the tree outside the timing and then times the teardown: the parent's
// release, which destroys every child ("plain", "busy"); or, with the parent running and
// keeping its own action, timer and listener (as a screen does), every child taken out one by
// one, first added first ("removed") and in a shuffled order ("shuffled"), as cells leave a
// board.
//
// `NodeDestroyBench --callgrind-teardown N` instead builds one running parent of N busy
// children and removes them in a shuffled order inside teardown(), for callgrind's
// --toggle-collect=teardown.

#include "engine/core/ActionInterval.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// What a board's cell, piece or effect has: an action, a timer and a touch listener.
void keepBusy(qe::Node* node) {
    node->runAction(qe::MoveBy::create(10, {1, 1}));
    node->schedule([](float) {}, 1, "tick");
    qe::TouchDispatcher::instance().addListener(qe::TouchListener::create(), node);
}

qe::Node* parentOf(int count, bool busy) {
    qe::Node* parent = qe::Node::create();
    parent->retain();
    for (int i = 0; i < count; ++i) {
        qe::Node* child = qe::Node::create();
        parent->addChild(child);
        if (busy) keepBusy(child);
    }
    qe::AutoreleasePool::instance().drain();
    return parent;
}

void destroy(benchmark::State& state, bool busy) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        qe::Node* parent = parentOf(count, busy);
        state.ResumeTiming();
        parent->release();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A running screen with its own busy state, then `count` busy children in the order given.
struct Screen {
    qe::Node* parent;
    std::vector<qe::Node*> children;
};

Screen screenOf(int count, bool shuffled) {
    qe::Node* parent = qe::Node::create();
    parent->retain();
    keepBusy(parent);
    parent->onEnter();
    Screen screen{parent, {}};
    for (int i = 0; i < count; ++i) {
        qe::Node* child = qe::Node::create();
        parent->addChild(child);
        keepBusy(child);
        screen.children.push_back(child);
    }
    qe::AutoreleasePool::instance().drain();
    if (shuffled) std::shuffle(screen.children.begin(), screen.children.end(), std::mt19937(7));
    return screen;
}

[[gnu::noinline]] void teardown(Screen& screen) {
    for (qe::Node* child : screen.children)
        child->removeFromParent();
}

void finish(Screen& screen) {
    screen.parent->onExit();
    screen.parent->cleanup();
    screen.parent->release();
}

void remove(benchmark::State& state, bool shuffled) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Screen screen = screenOf(count, shuffled);
        state.ResumeTiming();
        teardown(screen);
        state.PauseTiming();
        finish(screen);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK_CAPTURE(destroy, plain, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(destroy, busy, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(remove, removed, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(remove, shuffled, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--callgrind-teardown") == 0) {
        Screen screen = screenOf(std::atoi(argv[2]), true);
        teardown(screen);
        finish(screen);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
