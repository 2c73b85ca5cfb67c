/*
 * Turns skeleton JSON into bones, slots, the default skin and animation clips. Parsing drops
 * unusable values first; then bones are read, slots are tied to them by index, and a reader
 * resolves the names used by attachments and timelines against both. Lengths are multiplied by the
 * scale and angles change sign on the way in. A broken bone or slot reference fails the whole
 * read, while a bad skin or animation entry is skipped and the rest still loads.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {

using nlohmann::json;

// Deeper than any skeleton export nests its keys.
constexpr int kMaxDepth = 32;

// A double beyond the float range has no float to give; the cast would be
// undefined.
float floatOf(const json& v, float fallback) {
    // A value that is not a number takes the same path as one out of range: no float, so the
    // fallback is used.
    const std::optional<float> f = v.is_number() ? toFloat(v.get<double>()) : std::nullopt;
    return f ? *f : fallback;
}

// A missing key, a value of another type and an unusable number all give the fallback, so callers
// need no checks of their own.
float number(const json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    return it != obj.end() ? floatOf(*it, fallback) : fallback;
}

// Like number(), this treats a value of the wrong type, null included, as if the key were missing.
std::string text(const json& obj, const char* key, const std::string& fallback = {}) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// "RRGGBBAA" or "RRGGBB"; anything else reads as white.
Color4F color(const json& obj, const char* key) {
    const std::string hex = text(obj, key);
    // The digits are checked first because strtol would accept a sign or a space and stop quietly
    // at a bad character.
    if ((hex.size() != 8 && hex.size() != 6) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return {};
    // Reads two digits from position i, or gives full strength past the end. That makes alpha 1
    // for six digits: "ff8000" gives 1, 128/255 (about 0.5), 0 and 1.
    auto channel = [&](size_t i) {
        return i + 2 <= hex.size() ? std::strtol(hex.substr(i, 2).c_str(), nullptr, 16) / 255.0f : 1.0f;
    };
    return {channel(0), channel(2), channel(4), channel(6)};
}

Curve curve(const json& key) {
    auto it = key.find("curve");
    if (it == key.end()) return Curve::linear();
    if (it->is_string()) return *it == "stepped" ? Curve::stepped() : Curve::linear();
    // All four entries must be numbers; any beyond the fourth are ignored. An array that does not
    // qualify falls through to linear at the end.
    if (it->is_array() && it->size() >= 4 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number() &&
        (*it)[3].is_number())
        return Curve::bezier(floatOf((*it)[0], 0), floatOf((*it)[1], 0), floatOf((*it)[2], 1), floatOf((*it)[3], 1));
    // Some exports give the first control value here and the others beside it.
    if (it->is_number())
        return Curve::bezier(floatOf(*it, 0), number(key, "c2", 0), number(key, "c3", 1), number(key, "c4", 1));
    // An unusable curve costs the key only its easing; its time and value are still read.
    return Curve::linear();
}

const json& member(const json& obj, const char* key) {
    static const json empty = json::object();
    auto it = obj.find(key);
    return it != obj.end() ? *it : empty;
}

bool readBones(const json& root, float scale, std::vector<BoneData>& bones, std::string& error) {
    for (const json& b : member(root, "bones")) {
        if (!b.is_object()) continue;
        BoneData d;
        d.name = text(b, "name");
        const std::string parent = text(b, "parent");
        if (!parent.empty()) {
            // Only bones already read are searched, so a parent listed after its child, or a bone
            // naming itself, counts as unknown. This is what guarantees the parents-first order
            // that Skeleton's constructor and its single transform pass depend on.
            for (size_t i = 0; i < bones.size(); ++i)
                if (bones[i].name == parent) d.parent = static_cast<int>(i);
            if (d.parent < 0) {
                error = "bone \"" + d.name + "\" names an unknown parent \"" + parent + "\"";
                return false;
            }
        }
        // Only lengths and positions take the scale: at 0.5 a length of 100 becomes 50. Scale
        // factors are ratios and stay as they are.
        d.length = number(b, "length", 0) * scale;
        d.x = number(b, "x", 0) * scale;
        d.y = number(b, "y", 0) * scale;
        // The file counts counter-clockwise and the engine clockwise, so 30 is stored as -30;
        // shear is turned the same way.
        d.rotation = -number(b, "rotation", 0);
        d.scaleX = number(b, "scaleX", 1);
        d.scaleY = number(b, "scaleY", 1);
        d.shearX = -number(b, "shearX", 0);
        d.shearY = -number(b, "shearY", 0);
        bones.push_back(d);
    }
    // Also reached when the "bones" section is missing, since that reads as an empty one.
    if (bones.empty()) {
        error = "it has no bones";
        return false;
    }
    return true;
}

bool readSlots(const json& root, const std::vector<BoneData>& bones, std::vector<SlotData>& slots, std::string& error) {
    for (const json& s : member(root, "slots")) {
        if (!s.is_object()) continue;
        SlotData d;
        d.name = text(s, "name");
        const std::string bone = text(s, "bone");
        // Overrides the default of 0, which is a valid index, so that a failed search can be told
        // from the first bone.
        d.bone = -1;
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == bone) d.bone = static_cast<int>(i);
        if (d.bone < 0) {
            error = "slot \"" + d.name + "\" names an unknown bone \"" + bone + "\"";
            return false;
        }
        d.attachment = text(s, "attachment");
        d.color = color(s, "color");
        slots.push_back(d);
    }
    return true;
}

// Attachments and animations refer to bones and slots by name, so they are
// read once those are in the data.
class SkeletonJsonReader {
public:
    // Keeps a reference to the data, so the reader must not outlive it. Bones, slots and atlas
    // have to be in place before either read method is called.
    SkeletonJsonReader(const SkeletonData& data, float scale) : _data(data), _scale(scale) {}

    void readDefaultSkin(const json& root, std::vector<std::map<std::string, RegionAttachment>>& skin) {
        // Done before any early return, so that every slot has a map, even an empty one, and
        // findAttachment can index the skin by slot.
        skin.assign(_data.getSlots().size(), {});
        const json& skins = member(root, "skins");
        const json* attachments = nullptr;
        // Two layouts are accepted: an array of skins that each carry a "name" and "attachments",
        // or an object keyed by skin name that holds the attachments directly.
        if (skins.is_array()) {
            for (const json& s : skins)
                if (s.is_object() && text(s, "name") == "default") attachments = &member(s, "attachments");
        } else if (skins.is_object()) {
            attachments = &member(skins, "default");
        }
        if (!attachments || !attachments->is_object()) return;
        bool reportedType = false;
        for (auto slot = attachments->begin(); slot != attachments->end(); ++slot) {
            const int index = _data.findSlotIndex(slot.key());
            if (index < 0 || !slot->is_object()) {
                logWarning("Skeleton \"%s\": the skin names an unknown slot \"%s\"", _data.getName().c_str(),
                           slot.key().c_str());
                continue;
            }
            for (auto att = slot->begin(); att != slot->end(); ++att) {
                if (!att->is_object()) continue;
                // An attachment without a type is a region, the one kind kept here.
                const std::string type = text(*att, "type", "region");
                if (type != "region") {
                    if (!reportedType)
                        logWarning("Skeleton \"%s\": \"%s\" attachments are not drawn", _data.getName().c_str(),
                                   type.c_str());
                    // One warning stands for all such attachments in the skeleton; it names the
                    // first type met.
                    reportedType = true;
                    continue;
                }
                RegionAttachment a;
                // Each name falls back on the one before it: the path on the name, the name on the
                // entry's key. An entry "hat" with neither field therefore looks for the region
                // "hat".
                a.name = text(*att, "name", att.key());
                a.path = text(*att, "path", a.name);
                a.x = number(*att, "x", 0) * _scale;
                a.y = number(*att, "y", 0) * _scale;
                a.rotation = -number(*att, "rotation", 0);
                a.scaleX = number(*att, "scaleX", 1);
                a.scaleY = number(*att, "scaleY", 1);
                const AtlasRegion* region = _data.getAtlas().findRegion(a.path);
                // Without a size of its own an attachment shows its picture as packed.
                const float w = region ? static_cast<float>(region->originalWidth) : 32.0f;
                const float h = region ? static_cast<float>(region->originalHeight) : 32.0f;
                // The default size is scaled like a written one: a picture 200 wide at scale 0.5
                // gives a width of 100.
                a.width = number(*att, "width", w) * _scale;
                a.height = number(*att, "height", h) * _scale;
                if (!region)
                    logWarning("Skeleton \"%s\": the atlas has no region \"%s\"; drawing it untextured",
                               _data.getName().c_str(), a.path.c_str());
                // Must follow the fields above, because setRegion works the corners out from
                // position, rotation, scale and size as they are at that moment.
                a.setRegion(region);
                // Stored under the entry's key, not under the attachment's own name; the key is
                // what findAttachment searches by.
                skin[static_cast<size_t>(index)].emplace(att.key(), a);
            }
        }
    }

    void readAnimations(const json& root, std::vector<AnimationClip>& animations) {
        const json& all = member(root, "animations");
        if (!all.is_object()) return;
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (!it->is_object()) continue;
            AnimationClip anim;
            anim.name = it.key();
            readBoneTimelines(member(*it, "bones"), anim);
            readSlotTimelines(member(*it, "slots"), anim);
            // Called once both kinds of timeline are in; nothing is added to the clip afterwards.
            anim.updateDuration();
            animations.push_back(std::move(anim));
        }
    }

private:
    // Adds one timeline for each supported property of each bone. An unknown bone is logged and
    // skipped, leaving the animation's other bones intact; an unknown property is passed over
    // without a message.
    void readBoneTimelines(const json& bones, AnimationClip& anim) {
        if (!bones.is_object()) return;
        for (auto b = bones.begin(); b != bones.end(); ++b) {
            const int bone = _data.findBoneIndex(b.key());
            if (bone < 0 || !b->is_object()) {
                logWarning("Skeleton \"%s\": animation \"%s\" names an unknown bone \"%s\"", _data.getName().c_str(),
                           anim.name.c_str(), b.key().c_str());
                continue;
            }
            for (auto t = b->begin(); t != b->end(); ++t) {
                if (!t->is_array() || t->empty()) continue;
                BoneTimeline tl;
                tl.bone = bone;
                const std::string& kind = t.key();
                if (kind == "rotate")
                    tl.property = BoneTimeline::Property::Rotate;
                else if (kind == "translate")
                    tl.property = BoneTimeline::Property::Translate;
                else if (kind == "scale")
                    tl.property = BoneTimeline::Property::Scale;
                else if (kind == "shear")
                    tl.property = BoneTimeline::Property::Shear;
                else
                    continue;
                for (const json& key : *t) {
                    // Skipped before anything is pushed, so times, curves and values keep equal
                    // lengths and one index means the same key in all three.
                    if (!key.is_object()) continue;
                    tl.times.push_back(number(key, "time", 0));
                    tl.curves.push_back(curve(key));
                    tl.values.push_back(boneValue(key, tl));
                }
                anim.boneTimelines.push_back(std::move(tl));
            }
        }
    }

    // Converts one key to engine units for the timeline's property, which must therefore be set
    // beforehand. It may also change the timeline itself, see the rotate case.
    Vec2 boneValue(const json& key, BoneTimeline& tl) const {
        switch (tl.property) {
            case BoneTimeline::Property::Rotate:
                // A single key with "angle" marks the whole timeline. Keys without it use "value"
                // instead, so an "angle" of 90 and a "value" of 90 both store -90.
                if (key.contains("angle")) tl.shortestRotation = true;
                return {-number(key, "angle", number(key, "value", 0)), 0};
            case BoneTimeline::Property::Translate: return {number(key, "x", 0) * _scale, number(key, "y", 0) * _scale};
            // A missing axis defaults to 1, which leaves a size unchanged, where the other
            // properties default to 0.
            case BoneTimeline::Property::Scale: return {number(key, "x", 1), number(key, "y", 1)};
            case BoneTimeline::Property::Shear: return {-number(key, "x", 0), -number(key, "y", 0)};
        }
        return {};
    }

    // Reads up to two timelines per slot, one that switches attachments and one that changes
    // colour. Either may be missing without affecting the other.
    void readSlotTimelines(const json& slots, AnimationClip& anim) {
        if (!slots.is_object()) return;
        for (auto s = slots.begin(); s != slots.end(); ++s) {
            const int slot = _data.findSlotIndex(s.key());
            if (slot < 0 || !s->is_object()) {
                logWarning("Skeleton \"%s\": animation \"%s\" names an unknown slot \"%s\"", _data.getName().c_str(),
                           anim.name.c_str(), s.key().c_str());
                continue;
            }
            const json& attachment = member(*s, "attachment");
            if (attachment.is_array() && !attachment.empty()) {
                AttachmentTimeline tl;
                tl.slot = slot;
                for (const json& key : attachment) {
                    if (!key.is_object()) continue;
                    tl.times.push_back(number(key, "time", 0));
                    // A null or missing name reads as empty, the same form a slot's setup
                    // attachment uses for none.
                    tl.names.push_back(text(key, "name"));
                }
                anim.attachmentTimelines.push_back(std::move(tl));
            }
            // The colour keys may sit under either name; "color" wins when both are present.
            const json& colors = s->contains("color") ? member(*s, "color") : member(*s, "rgba");
            if (colors.is_array() && !colors.empty()) {
                ColorTimeline tl;
                tl.slot = slot;
                for (const json& key : colors) {
                    if (!key.is_object()) continue;
                    tl.times.push_back(number(key, "time", 0));
                    tl.curves.push_back(curve(key));
                    tl.colors.push_back(color(key, "color"));
                }
                anim.colorTimelines.push_back(std::move(tl));
            }
        }
    }

    const SkeletonData& _data;
    float _scale;
};

}  // namespace

bool SkeletonJson::read(const std::string& source, float scale, SkeletonData& data, std::string& error) {
    // Numbers no float holds and keys nested deeper than any export goes
    // are dropped as they are parsed, so nothing reads them later.
    int dropped = 0;
    // Called by the parser as it goes; returning false drops the value or container at hand and
    // parsing continues.
    const json::parser_callback_t check = [&dropped](int depth, json::parse_event_t event, json& parsed) {
        const bool deep = (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                          depth > kMaxDepth;
        // Integers need no check, since any 64-bit integer lies within the range of a float. A
        // value such as 1e40 fits a double but no float, and is dropped.
        const bool huge =
            event == json::parse_event_t::value && parsed.is_number_float() && !toFloat(parsed.get<double>());
        // Only the outermost of a run of containers too deep is counted.
        if (huge || (deep && depth == kMaxDepth + 1)) ++dropped;
        return !deep && !huge;
    };
    const json root = json::parse(source, check, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value instead of being thrown.
    if (root.is_discarded() || !root.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    if (dropped > 0)
        logWarning("Skeleton \"%s\": %d values out of range or nested too deep skipped", data.getName().c_str(),
                   dropped);
    data._scale = scale;
    const json& header = member(root, "skeleton");
    // A missing header reads as an empty object and leaves the size at 0 by 0.
    data._size = {number(header, "width", 0) * scale, number(header, "height", 0) * scale};
    // The order matters: slots look up bones, and the reader looks up both. A failure here leaves
    // the data partly filled, so the caller must discard it.
    if (!readBones(root, scale, data._bones, error)) return false;
    if (!readSlots(root, data._bones, data._slots, error)) return false;
    SkeletonJsonReader reader(data, scale);
    reader.readDefaultSkin(root, data._skin);
    reader.readAnimations(root, data._animations);
    return true;
}

}  // namespace engine
