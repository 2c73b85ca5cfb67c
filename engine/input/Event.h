#pragma once
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Node;

// What a listener's callback is told besides the touch or key: the node the
// listener belongs to (null for a listener of fixed priority).
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    using EventCode = TouchPhase;

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), _code(code), _touches{touch} {}
    EventCode getEventCode() const { return _code; }
    // One pointer at a time, so always a single touch.
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

class EventKeyboard : public Event {
public:
    // The back key keeps the platform's code 6, which game code compares
    // against. The desktop host sends Escape and Backspace as KEY_BACK.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = 100,
        KEY_BACKSPACE,
        KEY_TAB,
        KEY_ENTER,
        KEY_SPACE,
        KEY_MENU,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_0 = 200,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        KEY_A = 300,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
    };

    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace engine
