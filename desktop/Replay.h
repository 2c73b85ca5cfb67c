#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace desktop {

// Timed events read from a text file, one a line:
//   <frame> down|move|up <x> <y>    a touch, at design points (y up)
//   <frame> back                    the back key, pressed and released
//   <frame> background|foreground   the app sent away and brought back, as
//                                   the window losing and regaining focus
// '#' starts a comment, to the end of its line; blank lines are skipped.
// Frames count from 1; an event at frame N reaches the game in the N-th
// frame. Events of one frame keep the order of the file.
class Replay {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Back, Background, Foreground };
        int frame = 0;
        Kind kind = Kind::Down;
        engine::Vec2 point;  // touches only
    };

    // Nothing, and `error` naming the line, when a line is malformed.
    static std::optional<Replay> parse(std::istream& in, std::string& error);
    static std::optional<Replay> parse(const std::string& text, std::string& error);
    // Nothing, and `error` naming the file and the reason, when the path is
    // not a readable regular file or its text is malformed.
    static std::optional<Replay> load(const std::string& path, std::string& error);

    // The events of the frame, in file order.
    std::vector<Event> eventsAt(int frame) const;
    const std::vector<Event>& events() const { return _events; }
    int lastFrame() const;

private:
    std::vector<Event> _events;  // sorted by frame, stable
};

}  // namespace desktop
