#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleasedWith<MenuItem>([&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::init() { return initWithCallback({}); }

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    _callback = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool on) { _enabled = on; }

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove this item (or its whole menu) from the scene;
    // keep both alive until it has returned.
    RefPtr<MenuItem> self = this;
    Callback callback = _callback;
    callback(this);
}

}  // namespace engine
