#pragma once
// The scene-graph node: a transform, a tint, an opacity, children, and the node's own actions,
// timers and touch listeners.
//
// Spaces: a node's position is where its anchor point sits in its parent's space. Its own space
// has the origin at the lower-left corner of its content box, y up. The anchor point is
// normalised: (0, 0) is the lower-left corner of the content box, (1, 1) the upper-right.
// Transform order: scale about the anchor, then rotate about the anchor (degrees, clockwise),
// then place the anchor at the position.
//
// Life: nodes are Refs. A parent retains its children. A node is "running" while it is in the
// tree of the running scene (or of a scene in transition, see Director); only running nodes have
// their actions, timers and per-frame update stepped and their touch listeners called. Removing a
// node with clean-up stops its actions, timers and listeners for good; destroying a node always
// does, so no callback ever reaches a destroyed node.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qe {

class Action;
class Renderer;
class TouchDispatcher;
class TouchListener;
namespace detail {
class ActionManager;
class Scheduler;
} // namespace detail

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- Tree ---------------------------------------------------------------------------
    // Adds child (which must have no parent) at z-order z. Children are kept sorted by z;
    // equal z keeps the order of addition (later drawn later, i.e. in front). If this node is
    // running, the child enters too.
    virtual void addChild(Node* child, int z = 0);
    void addChild(Node* child, int z, int tag);
    // With cleanup, the child's (and its subtree's) actions, timers and listeners are stopped.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& children() const {
        if (m_holes > 0) closeHoles();
        return m_children;
    }
    Node* parent() const { return m_parent; }
    // Changes the z-order; re-sorts the parent's children (the node goes behind later-added
    // siblings of the same z, as if newly added).
    void setLocalZOrder(int z);
    int localZOrder() const { return m_z; }

    // --- Geometry -----------------------------------------------------------------------
    void setPosition(Vec2 p) {
        m_position = p;
        m_transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 position() const { return m_position; }
    float positionX() const { return m_position.x; }
    float positionY() const { return m_position.y; }
    void setAnchorPoint(Vec2 a) {
        m_anchor = a;
        m_transformDirty = true;
    }
    Vec2 anchorPoint() const { return m_anchor; }
    // Sets both scales.
    void setScale(float s) {
        m_scaleX = m_scaleY = s;
        m_transformDirty = true;
    }
    void setScaleX(float s) {
        m_scaleX = s;
        m_transformDirty = true;
    }
    void setScaleY(float s) {
        m_scaleY = s;
        m_transformDirty = true;
    }
    // The x scale (the game only reads uniform scales).
    float scale() const { return m_scaleX; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    void setRotation(float degreesClockwise) {
        m_rotation = degreesClockwise;
        m_transformDirty = true;
    }
    float rotation() const { return m_rotation; }
    virtual void setContentSize(Size s) {
        m_contentSize = s;
        m_transformDirty = true;
    }
    Size contentSize() const { return m_contentSize; }
    // The content box after this node's transform, in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;
    // Worked out again only after one of the values above changed.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // --- Look ---------------------------------------------------------------------------
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // 0 transparent .. 255 opaque.
    virtual void setOpacity(std::uint8_t o) { m_opacity = o; }
    std::uint8_t opacity() const { return m_opacity; }
    // A tint multiplied into the node's pixels; white leaves them unchanged.
    virtual void setColor(Color3B c) { m_color = c; }
    Color3B color() const { return m_color; }
    // When on, children are drawn with their opacity and tint multiplied by this node's
    // (menus and menu items turn it on; everything else draws its own values only).
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    void setTag(int t) { m_tag = t; }
    // -1 until set.
    int tag() const { return m_tag; }

    // --- Actions ------------------------------------------------------------------------
    // Starts the action on this node (retained until it is done or stopped); returns it.
    // The action binds to the node at once (moves read the position now); its clock runs only
    // while the node is running, so on a node that is not running yet it waits for the enter.
    // Actions are stepped in the order they were started, across all nodes.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- Timers -------------------------------------------------------------------------
    // fn receives the time since its previous call in seconds. Each key names one timer per
    // node; scheduling a key again replaces it (the new timer starts afresh and fires after the
    // timers scheduled before it). An interval of 0 fires every frame with the frame time. An
    // interval shorter than a frame fires as many times as it has elapsed in that frame (each
    // call gets the interval as its argument). Timers fire in the order they were scheduled.
    // A callback may unschedule or replace any timer, its own included.
    using TimerFn = std::function<void(float)>;
    void schedule(TimerFn fn, float interval, const std::string& key);
    // Fires after delay (or after one interval if delay is 0), then repeat more times at
    // interval (repeat = kRepeatForever: no end); the first call gets delay as its argument.
    // With interval 0 the calls after the first come once per frame, from the next frame on.
    void schedule(TimerFn fn, float interval, unsigned repeat, float delay, const std::string& key);
    // One call after delay (delay 0: in the next frame); isScheduled is false from that call on.
    void scheduleOnce(TimerFn fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    static constexpr unsigned kRepeatForever = ~0u;
    // Calls update(dt) once per frame while running, after actions have been stepped.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- Life ---------------------------------------------------------------------------
    // Called when the node joins / leaves the running scene's tree; overrides must call the
    // base. Actions and timers are resumed on enter and paused on exit.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and touch listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- Drawing ------------------------------------------------------------------------
    // Draws this node and its children in tree order (children with z < 0 first, then this
    // node, then the others). parentWorld is the parent's node-to-world transform.
    virtual void visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity,
                       Color3B parentColor);
    // Draws this node's own content; the base draws nothing.
    virtual void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity, Color3B color);

protected:
    Node();

private:
    friend class detail::ActionManager;
    friend class detail::Scheduler;
    friend class TouchDispatcher;
    // Inserts after every child of the same or lower z, which keeps equal z in arrival order.
    void insertChild(Node* child);
    // A removed child leaves a hole (null) in m_children, closed before the list is next read
    // or drawn, so that taking many children out one by one stays linear.
    void closeHoles() const;
    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children; // in draw order, with m_holes nulls until closed
    mutable std::size_t m_holes = 0;
    std::size_t m_slot = 0; // this node's index in its parent's m_children
    int m_z = 0;
    int m_tag = -1;
    Vec2 m_position;
    Vec2 m_anchor;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    Size m_contentSize;
    // nodeToParentTransform() as of the last change of the values it is made of.
    mutable Affine m_toParent;
    mutable bool m_transformDirty = true;
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_running = false;
    // How many actions, timers and touch listeners the engine holds for this node, where the
    // first of them is in each manager's list (an index at or before it), and whether it has a
    // per-frame update: the managers find a node's own entries without looking through
    // everyone else's, so clean-up and destruction cost what the node has.
    int m_actionCount = 0, m_timerCount = 0, m_listenerCount = 0;
    std::size_t m_firstAction = 0, m_firstTimer = 0, m_firstListener = 0;
    bool m_updateScheduled = false;
};

// The name of a node's dynamic class without namespaces ("ResultScene"), for traces and dumps.
std::string className(const Node& node);

} // namespace qe
