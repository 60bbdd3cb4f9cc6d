/*
 * Implements the scene-graph node: ordered child list, cached transform, drawing walk and
 * enter/exit life cycle. Each node keeps its index in its parent's list, so removal just nulls
 * that slot and counts a hole; the list is compacted before it is next read, inserted into or
 * drawn. Enter, exit and clean-up run down the tree over retained copies, rechecking the parent of
 * each child because callbacks may detach siblings. Actions, timers and input listeners live in
 * shared managers keyed by node, and the methods here mostly forward to them. Drawing goes the
 * same way down, passing on the world transform, opacity and tint.
 */
#include "engine/core/Node.h"

#include "engine/core/Action.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Renderer.h"
#include "engine/core/Touch.h"
#include "engine/core/detail/ActionManager.h"
#include "engine/core/detail/Create.h"
#include "engine/core/detail/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <numbers>
#include <typeinfo>

namespace qe {

using detail::ActionManager;
using detail::Scheduler;

namespace {

// Callbacks run from onEnter/onExit/cleanup may add or remove siblings: walk a retained copy.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

// Multiplying by 255 (white) gives the value back; that is by far the common case.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    // Adding 127 before the division rounds to the nearest value: 200 and 150 give 30127 / 255 =
    // 118, where plain truncation of 30000 / 255 would give 117.
    return b == 255 ? a : static_cast<std::uint8_t>((a * b + 127) / 255);
}

Color3B multiply(Color3B a, Color3B b) {
    if (b == Color3B::white()) return a;
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    return detail::autoreleased(new Node);
}

Node::~Node() {
    // The managers refer to this node without owning it here, so its entries go before the memory
    // does.
    ActionManager::instance().removeAll(this);
    Scheduler::instance().unscheduleAll(this);
    TouchDispatcher::instance().removeListenersFor(this);
    KeyDispatcher::instance().removeListenersFor(this);
    for (Node* child : m_children) {
        // Removed children may have left nulls that nothing has compacted yet.
        if (!child) continue;
        // A child that someone else also retains outlives this node, so it must not keep a pointer
        // to it.
        child->m_parent = nullptr;
        child->release();
    }
}

// --- Tree -----------------------------------------------------------------------------------

void Node::insertChild(Node* child) {
    // The search below reads m_z through every pointer it meets, so no null may remain.
    if (m_holes > 0) closeHoles();
    // The upper bound lands after equal z: inserting z 0 into z values -1, 0, 0, 5 gives index 3.
    const auto at = std::upper_bound(m_children.begin(), m_children.end(), child->m_z,
                                     [](int z, const Node* n) { return z < n->m_z; });
    // Everything from the insertion point on has shifted by one, so those slots are renumbered;
    // earlier ones still hold.
    for (auto it = m_children.insert(at, child); it != m_children.end(); ++it)
        (*it)->m_slot = static_cast<std::size_t>(it - m_children.begin());
}

void Node::closeHoles() const {
    // Erasing keeps the relative order, so the list stays sorted by z; only the slots need
    // renumbering.
    std::erase(m_children, nullptr);
    m_holes = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_slot = i;
}

void Node::addChild(Node* child, int z) {
    // A null child, one that already has a parent, or the node itself is ignored silently; to move
    // a child, remove it from its old parent first.
    if (!child || child->m_parent || child == this) return;
    child->retain();
    child->m_parent = this;
    child->m_z = z;
    insertChild(child);
    // Entering comes last, so the child's callbacks already see its parent and its place in the
    // list.
    if (m_running) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
    // The tag is set before the child is added, so its onEnter can already read it.
    if (child) child->setTag(tag);
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    // Keep the child alive through its exit and clean-up callbacks.
    const RefPtr<Node> keep(child);
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // The callbacks may already have detached it.
    if (child->m_parent != this) return;
    // The slot is still right although earlier removals may have left holes, since holes shift
    // nothing until they are closed.
    m_children[child->m_slot] = nullptr;
    ++m_holes;
    child->m_parent = nullptr;
    // This gives up the reference taken in addChild; the local one keeps the child alive until the
    // method returns.
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    for (const RefPtr<Node>& child : snapshot(children()))
        removeChild(child.get(), cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Going through children() closes the holes, so the search below can dereference each pointer.
    const auto& all = children();
    const auto it =
        std::find_if(all.begin(), all.end(), [tag](Node* n) { return n->m_tag == tag; });
    return it == all.end() ? nullptr : *it;
}

void Node::setLocalZOrder(int z) {
    m_z = z;
    if (!m_parent) return;
    // The old slot is emptied before inserting, because the changed z may no longer fit there and
    // would break the sorted search. The parent's reference simply carries over, so nothing is
    // retained or released.
    m_parent->m_children[m_slot] = nullptr;
    ++m_parent->m_holes;
    m_parent->insertChild(this);
}

// --- Geometry -------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    if (!m_transformDirty) return m_toParent;
    m_transformDirty = false;
    // Upright nodes, nearly all of them, skip the trigonometry (cos 0 and sin 0 are exact).
    float cosR = 1, sinR = 0;
    if (m_rotation != 0) {
        const float radians = m_rotation * std::numbers::pi_v<float> / 180;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    // Clockwise rotation with y up: the x axis turns towards -y.
    Affine t{m_scaleX * cosR, -m_scaleX * sinR, m_scaleY * sinR, m_scaleY * cosR, 0, 0};
    const Vec2 anchor{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    // The offset is chosen so that the anchor lands on the position. With size 100 x 50, anchor
    // (0.5, 0.5), scale 2, no rotation and position (200, 100), the anchor (50, 25) maps to (100,
    // 50), so the translation is (100, 50).
    const Vec2 moved = t.apply(anchor);
    t.tx = m_position.x - moved.x;
    t.ty = m_position.y - moved.y;
    m_toParent = t;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor's transform is multiplied on the left, so the node's own applies first and the
    // root's last.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// --- Actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action) ActionManager::instance().add(this, action);
    return action;
}

void Node::stopAllActions() {
    ActionManager::instance().removeAll(this);
}

void Node::stopAction(Action* action) {
    ActionManager::instance().remove(action);
}

void Node::stopActionByTag(int tag) {
    ActionManager::instance().removeByTag(this, tag);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::instance().byTag(this, tag);
}

int Node::numberOfRunningActions() const {
    return ActionManager::instance().count(this);
}

// --- Timers ---------------------------------------------------------------------------------

void Node::schedule(TimerFn fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, kRepeatForever, 0, key);
}

void Node::schedule(TimerFn fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Scheduler::instance().schedule(this, std::move(fn), interval, repeat, delay, key);
}

void Node::scheduleOnce(TimerFn fn, float delay, const std::string& key) {
    // Interval 0 with repeat 0 leaves just the one delayed call.
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Scheduler::instance().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::instance().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::instance().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    Scheduler::instance().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Scheduler::instance().unscheduleUpdate(this);
}

void Node::update(float) {}

// --- Life -----------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by one of their callbacks is then entered by
    // addChild, and the check below keeps a child from entering twice.
    m_running = true;
    for (const RefPtr<Node>& child : snapshot(children()))
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
    for (const RefPtr<Node>& child : snapshot(children()))
        if (child->m_parent == this && child->m_running) child->onExit();
    // Cleared only after the children have left, so during their onExit the parent still counts as
    // running.
    m_running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    TouchDispatcher::instance().removeListenersFor(this);
    KeyDispatcher::instance().removeListenersFor(this);
    for (const RefPtr<Node>& child : snapshot(children()))
        if (child->m_parent == this) child->cleanup();
}

// --- Drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity,
                 Color3B parentColor) {
    // Returning here skips the whole subtree, not just this node.
    if (!m_visible) return;
    const Affine world = parentWorld * nodeToParentTransform();
    const std::uint8_t shownOpacity = multiply(m_opacity, parentOpacity);
    const Color3B shownColor = multiply(m_color, parentColor);
    // Without cascading, children start again from full opacity and white, which also drops
    // whatever this node inherited from its ancestors.
    const std::uint8_t childOpacity = m_cascadeOpacity ? shownOpacity : std::uint8_t{255};
    const Color3B childColor = m_cascadeColor ? shownColor : Color3B::white();
    if (m_holes > 0) closeHoles();
    std::size_t i = 0;
    // Sorting by z lets one index split the list: this loop stops at the first child with z 0 or
    // more, and the loop after draw() continues from there.
    for (; i < m_children.size() && m_children[i]->m_z < 0; ++i)
        m_children[i]->visit(renderer, world, childOpacity, childColor);
    draw(renderer, world, shownOpacity, shownColor);
    for (; i < m_children.size(); ++i)
        m_children[i]->visit(renderer, world, childOpacity, childColor);
}

void Node::draw(Renderer&, const Affine&, std::uint8_t, Color3B) {}

std::string className(const Node& node) {
    // Node has virtual methods, so typeid on the reference yields the dynamic class rather than
    // Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence free as the deleter; if it fails, the
    // mangled name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colons = name.rfind("::");
    // Skips the two colons: "qe::LayerColor" has them at index 2, so the name starts at 4.
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace qe
