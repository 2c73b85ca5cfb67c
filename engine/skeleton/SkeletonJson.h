#pragma once
#include <string>

namespace engine {

class SkeletonData;

// Reads the common skeleton export (JSON) into skeleton data whose atlas is
// already set. Timelines and attachments that name things the skeleton lacks
// are skipped with a log line; a file whose bones or slots cannot be made
// sense of is refused.
class SkeletonJson {
public:
    static bool read(const std::string& text, float scale, SkeletonData& data, std::string& error);
};

}  // namespace engine
