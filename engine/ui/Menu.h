#pragma once
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Event;
class Touch;

// A window-sized node holding menu items, standing at the window centre
// unless placed elsewhere; item positions are relative to that point and the
// items are drawn in the order they were added. Its own swallowing listener,
// at the menu's place in the scene, claims a touch that begins on a shown,
// enabled item: the item looks pressed while the finger is over it, the
// finger may slide onto another item, and the item under the finger when the
// touch ends is activated. A touch that begins elsewhere passes on.
class Menu : public Node {
public:
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithItems(std::vector<MenuItem*>{items...});
    }
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touches; its items keep their own flags.
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

    // The shown, enabled item topmost under a point (design points), if any.
    MenuItem* itemAt(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

private:
    template <class T>
    friend EventListenerTouchOneByOne* createTouchListenerFor(T* target);
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void ensureListener();
    void select(MenuItem* item);

    bool _enabled = true;
    RefPtr<EventListenerTouchOneByOne> _listener;
    // The item pressed by the current touch; held, so that removing it
    // during the touch leaves nothing dangling.
    RefPtr<MenuItem> _selected;
    bool _tracking = false;
};

}  // namespace engine
