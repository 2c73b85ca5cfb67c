#pragma once
#include "Classes/Setting_panel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

// The setting panel's buttons as the game tests find them: by tag, in the
// menu that is the panel's first child.
namespace testing_support {

inline engine::MenuItemImage* panelItem(Setting_panel* panel, int tag) {
    auto* menu = dynamic_cast<engine::Menu*>(panel->getChildren()[0]);
    return menu ? dynamic_cast<engine::MenuItemImage*>(menu->getChildByTag(tag)) : nullptr;
}

inline engine::MenuItemImage* mapButton(Setting_panel* panel) { return panelItem(panel, Setting_panel::kMapTag); }

// A finished level's panel is open: its map button answers a tap.
inline bool panelOpen(Setting_panel* panel) {
    engine::MenuItemImage* map = mapButton(panel);
    return map && map->isEnabled();
}

}  // namespace testing_support
