#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// One entry of a Menu: a node that can be enabled, shows a pressed state
// while a finger is on it, and calls back with itself as the sender when a
// touch ends on it. Anchored at its centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});
    bool init() override;
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { _callback = std::move(callback); }

    // A disabled item is never claimed by its menu and ignores activate().
    virtual void setEnabled(bool on);
    bool isEnabled() const { return _enabled; }

    // The menu's press feedback: selected while the finger is over the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }

    // Fires the callback when enabled.
    virtual void activate();

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
