/*
 * Reads timed input events from text into a list sorted by frame, and hands them out frame by
 * frame. load() checks and opens the file, then passes the stream to parse(), which stops at the
 * first malformed line and returns no events at all. eventsAt() and lastFrame() both depend on the
 * sort at the end of parse().
 */
#include "desktop/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {
// Far beyond any screen, but small enough that every later sum stays finite.
constexpr float kMaxCoordinate = 1e6f;

struct Word {
    const char* text;
    Replay::Event::Kind kind;
};
// Words in this table stand alone after the frame, while those in the next need a point; the table
// a word is found in decides how the rest of its line is read.
constexpr Word kKeyWords[] = {{"back", Replay::Event::Kind::Back},
                              {"background", Replay::Event::Kind::Background},
                              {"foreground", Replay::Event::Kind::Foreground}};
constexpr Word kTouchWords[] = {
    {"down", Replay::Event::Kind::Down}, {"move", Replay::Event::Kind::Move}, {"up", Replay::Event::Kind::Up}};

template <size_t N>
const Word* find(const Word (&words)[N], const std::string& text) {
    for (const Word& w : words)
        if (text == w.text) return &w;
    return nullptr;
}
}  // namespace

std::optional<Replay> Replay::parse(std::istream& in, std::string& error) {
    Replay replay;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line. A line holding only a
        // comment or spaces yields no word and is skipped, but still counts in `number`.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + " in '" + line + "'";
            return std::nullopt;
        };

        Event e;
        size_t used = 0;
        try {
            // stoi accepts a number with text after it and reports in `used` how far it read:
            // "12x" gives 2 of 3 characters and is refused below. When it throws, for no digits or
            // a number too large, `used` is 0, which never equals the size of a word that was
            // read.
            e.frame = std::stoi(first, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != first.size() || e.frame < 1) return fail("the frame must be a whole number of at least 1");

        std::string verb;
        if (!(words >> verb)) return fail("an event is missing after the frame");
        if (const Word* key = find(kKeyWords, verb)) {
            e.kind = key->kind;
        } else {
            const Word* touch = find(kTouchWords, verb);
            if (!touch) return fail("unknown event '" + verb + "' (down, move, up, back, background or foreground)");
            e.kind = touch->kind;
            if (!(words >> e.point.x >> e.point.y)) return fail("a touch needs two numbers x y");
            // Negative points within the limit pass, so a touch may lie outside the window.
            if (!std::isfinite(e.point.x) || !std::isfinite(e.point.y) || std::fabs(e.point.x) > kMaxCoordinate ||
                std::fabs(e.point.y) > kMaxCoordinate)
                return fail("the point is out of range");
        }
        std::string extra;
        // Catches a point given to a key word, as in "5 back 10 20", and a third number after a
        // touch.
        if (words >> extra) return fail("unexpected '" + extra + "'");
        replay._events.push_back(e);
    }
    // The file need not be in frame order. The sort must be stable, or a down and an up in the
    // same frame could change places.
    std::stable_sort(replay._events.begin(), replay._events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return replay;
}

std::optional<Replay> Replay::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return parse(in, error);
}

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    const std::string what = "cannot read the replay file '" + path + "': ";
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        error = what + ec.message();
        return std::nullopt;
    }
    // Refused before opening, since opening a pipe could wait forever.
    if (!std::filesystem::is_regular_file(status)) {
        error = what + (std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file");
        return std::nullopt;
    }
    // Cleared so that a failed open does not report the error of some earlier call; if the stream
    // leaves it at 0, the general wording is used.
    errno = 0;
    std::ifstream in(path);
    if (!in) {
        error = what + (errno ? std::strerror(errno) : "it cannot be opened");
        return std::nullopt;
    }
    auto replay = parse(in, error);
    if (!replay) error = path + ": " + error;
    return replay;
}

// Binary search for the first event not before `frame`, then a walk over its equals. With events
// at frames 1, 5, 5 and 9, frame 5 gives the middle two and frame 6 gives none.
std::vector<Replay::Event> Replay::eventsAt(int frame) const {
    auto first =
        std::lower_bound(_events.begin(), _events.end(), frame, [](const Event& e, int f) { return e.frame < f; });
    std::vector<Event> out;
    for (auto it = first; it != _events.end() && it->frame == frame; ++it) out.push_back(*it);
    return out;
}

// The last event has the highest frame because of the sort. Since parse() refuses frames below 1,
// 0 can only mean an empty replay.
int Replay::lastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

}  // namespace desktop
