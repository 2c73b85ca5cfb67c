#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

namespace engine {

class Action;
class NodeActions;
class NodeListeners;
class Renderer;
class Scene;
class Touch;

// The scene-graph node: transform, children ordered by local z (arrival order
// among equals), running state, and access to the actions and schedules that
// belong to it. Everything a node schedules or runs waits while the node is
// not running and ends when it is cleaned up.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- transform -------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The uniform scale; meaningful when both axes agree.
    float getScale() const { return _scaleX; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // Layers and scenes are placed by their origin, whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchor; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point rather than the node's origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A touch's location in this node's space (relative to the anchor).
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // The content rectangle through the node's own transform, in its parent's
    // space, axis aligned. Hidden nodes keep their boxes.
    virtual Rect getBoundingBox() const;

    // --- look ------------------------------------------------------------
    virtual void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }

    // Opacity is an exact 8-bit value.
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return _color; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    // With cascading on, children multiply their opacity (colour) by ours.
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    // Recomputes the displayed values from the parent; visit does this
    // every frame, callers outside a draw may ask for it.
    void updateDisplayedValues();

    // --- identity --------------------------------------------------------
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& n) { _name = n; }
    const std::string& getName() const { return _name; }

    // --- hierarchy -------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Gives the child a new z; it goes after the others of that z.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    // Counts every change, in any tree, to which children a node has or to
    // their order (a child added or taken out, a z given), so that what is
    // worked out from a tree's order can tell it is stale by one comparison.
    static uint64_t treeChanges();

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    void setParent(Node* p) { _parent = p; }
    // The scene this node is in, if any.
    Scene* getScene() const;
    virtual bool isScene() const { return false; }

    // --- life ------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Ends the node's actions and schedules and drops its listeners, for
    // the node and all its children.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // Pauses (resumes) this node's actions, schedules and listeners.
    virtual void pause();
    virtual void resume();

    // --- actions ---------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules -------------------------------------------------------
    void schedule(SchedulerFunc f, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(SchedulerFunc f, float interval, const std::string& key);
    // A request under a key that is still pending replaces it.
    void scheduleOnce(SchedulerFunc f, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- drawing ---------------------------------------------------------
    // Draws the node and its children under parentTransform.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);
    // Whether the node's own drawing leaves the screen as it was when its
    // displayed opacity is 0, so visit need not ask for it.
    virtual bool isClearWhenTransparent() const { return false; }
    // The rectangle the node's own drawing stays inside, in its own space, so
    // that visit can leave out a node whose drawing would fall wholly outside
    // what the renderer shows (its children are judged by their own). False
    // when the node cannot tell; it is then always drawn.
    virtual bool getDrawnRect(Rect& /*local*/) const { return false; }

    // Helpers for tests and tools: depth-first search below this node.
    Node* findDescendant(const std::function<bool(Node*)>& pred);
    void forEachDescendant(const std::function<void(Node*)>& fn);

protected:
    // Whether the node's own drawing under `world` would show nothing.
    bool isDrawnOutsideView(const Renderer* renderer, const AffineTransform& world) const;
    // Scenes and layers: the window's size, placed by the origin.
    void coverWindow();
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    // The running engine's, through its stage.
    static NodeActions* actions();
    static Scheduler* scheduler();
    static NodeListeners* listeners();

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _skewX = 0, _skewY = 0;
    bool _ignoreAnchor = false;

    bool _visible = true;
    uint8_t _opacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _color;
    Color3B _displayedColor;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    int _tag = kInvalidTag;
    std::string _name;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable bool _reorderDirty = false;
    bool _running = false;
};

}  // namespace engine
