#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Node;
}

namespace fuzz {

// What every fuzz target shares: the engine set up once, headless, on the
// null renderer with the recording audio backend and the log kept quiet,
// and a scratch directory (in memory where the machine has one) that is the
// search path and the writable directory.
class Stage {
public:
    static Stage& get();

    const std::string& dir() const { return _dir; }
    // Writes the input to `name` in the scratch directory.
    void write(const std::string& name, const uint8_t* data, size_t size) const;
    // Runs a fresh scene holding `node` (which may be null) for `frames` frames.
    void play(engine::Node* node, int frames);
    // Drops every cached picture, font and particle file and the captured
    // log, so that memory stays flat from one input to the next.
    void forget();

    ~Stage();

private:
    Stage();
    std::string _dir;
};

}  // namespace fuzz
