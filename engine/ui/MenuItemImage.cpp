/*
 * Draws a menu item as one of up to three child pictures and keeps the visible one in step with
 * the item's enabled and pressed flags. A file name becomes a node through pictureFor(), and a new
 * picture then goes through replace(), which swaps the child in its slot. A swap and a change of
 * flag both end in showCurrentImage(), which alone decides what is seen.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return createAutoreleasedWith<MenuItemImage>(
        [&](MenuItemImage& item) { return item.initWithFiles(normal, selected, disabled, std::move(callback)); });
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                                  Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

Node* MenuItemImage::pictureFor(const std::string& file) {
    // A missing file still gives a placeholder picture (the texture cache
    // logs it), so only "no file named" means no picture.
    return file.empty() ? nullptr : Sprite::create(file);
}

void MenuItemImage::setNormalImage(Node* image) {
    if (!image) {
        // Without a normal picture the item would have no size and no look.
        logWarning("MenuItemImage: a normal picture is required; keeping the old one");
        return;
    }
    replace(Slot::Normal, image);
}

void MenuItemImage::setSelectedImage(Node* image) { replace(Slot::Selected, image); }
void MenuItemImage::setDisabledImage(Node* image) { replace(Slot::Disabled, image); }
void MenuItemImage::setNormalImage(const std::string& file) {
    if (file.empty()) {
        logWarning("MenuItemImage: a normal picture is required; keeping the old one");
        return;
    }
    setNormalImage(pictureFor(file));
}
void MenuItemImage::setSelectedImage(const std::string& file) { setSelectedImage(pictureFor(file)); }
void MenuItemImage::setDisabledImage(const std::string& file) { setDisabledImage(pictureFor(file)); }

void MenuItemImage::replace(Slot slot, Node* image) {
    Node*& held = slot == Slot::Normal ? _normal : slot == Slot::Selected ? _selectedImage : _disabled;
    // Setting the same picture again has to stop here: its parent is already this item, so the
    // next check would turn it away with a warning. Clearing an empty slot ends here too.
    if (held == image) return;
    // Checked before the old picture is removed, so a refused one leaves the slot as it was.
    if (image && image->getParent()) {
        logWarning("MenuItemImage: the picture already has a parent");
        return;
    }
    if (held) removeChild(held, true);
    held = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    // setNormalImage(Node*) is the one caller for this slot and turns null away, so the image is
    // used unchecked.
    if (slot == Slot::Normal) setContentSize(image->getContentSize());
    showCurrentImage();
}

// An item disabled while pressed, with no disabled picture, shows the normal one: the selected
// picture needs the enabled flag as well.
void MenuItemImage::showCurrentImage() {
    Node* shown = _normal;
    if (!isEnabled() && _disabled)
        shown = _disabled;
    else if (isEnabled() && isSelected() && _selectedImage)
        shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image) image->setVisible(image == shown);
}

void MenuItemImage::setEnabled(bool on) {
    // The base class sets the flag first, since showCurrentImage() reads it back; the press
    // methods below keep the same order.
    MenuItem::setEnabled(on);
    showCurrentImage();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

}  // namespace engine
