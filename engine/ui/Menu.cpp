#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"

namespace engine {

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>([&](Menu& menu) { return menu.initWithItems(items); });
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    const Size win = Stage::get().getWinSize();
    // Placed by its origin, so that (0, 0) for an item is the menu's position.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    ensureListener();
    return true;
}

void Menu::ensureListener() {
    if (!_listener) {
        _listener = createTouchListenerFor(this);
    }
    if (!_listener->isRegistered()) listeners()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Menu::onEnter() {
    Node::onEnter();
    ensureListener();
}

void Menu::onExit() {
    select(nullptr);
    _tracking = false;
    Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == _selected.get()) _selected.reset();
    Node::removeChild(child, cleanup);
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    if (Layout::isClippedOut(this, worldPoint)) return nullptr;
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*>& kids = getChildren();
    // Topmost first: the last drawn wins where items overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getBoundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == _selected.get()) return;
    if (_selected) _selected->unselected();
    _selected = item;
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a new touch means the last one is over, even if
    // its end never reached this menu (paused, or a scene change pending).
    select(nullptr);
    _tracking = false;
    if (!_enabled || !Layout::isShown(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    select(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!_tracking) return;
    RefPtr<Menu> self = this;
    // Where the finger lifts decides, as it does while sliding; an item
    // disabled or hidden during the touch is not activated.
    select(itemAt(touch->getLocation()));
    RefPtr<MenuItem> item = _selected;
    select(nullptr);
    _tracking = false;
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    select(nullptr);
    _tracking = false;
}

}  // namespace engine
