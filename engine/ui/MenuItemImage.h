#pragma once
#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item drawn as one of three pictures: normal, selected (while
// pressed) and disabled. A missing selected or disabled picture falls back
// to the normal one. The pictures are children of the item at its origin;
// the item takes the normal picture's size, so its hit box follows it.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback = {});
    bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                       Callback callback);

    // Replacing a picture takes effect at once, also while pressed. An empty
    // file name (or a null node) removes a selected or disabled picture.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void setEnabled(bool on) override;
    void selected() override;
    void unselected() override;

private:
    enum class Slot { Normal, Selected, Disabled };
    void replace(Slot slot, Node* image);
    void showCurrentImage();
    static Node* pictureFor(const std::string& file);

    // Children of this item; the scene graph owns them.
    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
