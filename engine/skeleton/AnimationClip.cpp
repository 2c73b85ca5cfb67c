/*
 * Poses a skeleton from keyed timelines: each timeline finds the key for the given moment, blends
 * towards the next key and writes the result to its bone or slot. Bone values are combined with
 * the setup pose, not with the bone's current values, so applying the same time twice does not
 * accumulate, and a clip applied later replaces what an earlier one keyed. Colours are written as
 * keyed, without the setup colour.
 */
#include "engine/skeleton/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// Where `time` falls among the keys: the key at or before it and the share
// of the way to the next one (after its curve). False before the first key.
struct Between {
    size_t key = 0;
    float percent = 0;  // 0 at or past the last key
};

// Keys must be in ascending time order. When curves are given, each key that has a successor needs
// one; attachments pass null because they switch at a key and ignore the percent.
bool locate(const std::vector<float>& times, const std::vector<Curve>* curves, float time, Between& out) {
    if (times.empty() || time < times.front()) return false;
    // The comparison includes equality, so of several keys at one time the last wins.
    size_t i = 0;
    while (i + 1 < times.size() && times[i + 1] <= time) ++i;
    out.key = i;
    out.percent = 0;
    if (i + 1 < times.size()) {
        const float span = times[i + 1] - times[i];
        // With keys at 1 and 3, a time of 1.5 gives 0.25 before the curve is applied.
        const float p = span > 0 ? (time - times[i]) / span : 1.0f;
        out.percent = curves ? (*curves)[i].apply(p) : p;
    }
    return true;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The change from a to b the short way round, in (-180, 180].
float shortestTurn(float a, float b) {
    // From 350 to 10 the remainder is -340, which the last correction turns into 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

void applyBone(const BoneTimeline& tl, Bone& bone, float time) {
    Between at;
    if (!locate(tl.times, &tl.curves, time, at)) return;
    const Vec2 from = tl.values[at.key];
    // Past the last key both ends are the same value, so the final pose holds.
    const Vec2 to = at.key + 1 < tl.values.size() ? tl.values[at.key + 1] : from;
    const BoneData& setup = bone.getData();
    switch (tl.property) {
        case BoneTimeline::Property::Rotate: {
            const float turn = tl.shortestRotation ? shortestTurn(from.x, to.x) : to.x - from.x;
            bone.setRotation(setup.rotation + from.x + turn * at.percent);
            break;
        }
        case BoneTimeline::Property::Translate:
            bone.setPosition(setup.x + lerp(from.x, to.x, at.percent), setup.y + lerp(from.y, to.y, at.percent));
            break;
        case BoneTimeline::Property::Scale:
            bone.setScale(setup.scaleX * lerp(from.x, to.x, at.percent), setup.scaleY * lerp(from.y, to.y, at.percent));
            break;
        case BoneTimeline::Property::Shear:
            bone.setShear(setup.shearX + lerp(from.x, to.x, at.percent), setup.shearY + lerp(from.y, to.y, at.percent));
            break;
    }
}

}  // namespace

// A negative bone index becomes a huge unsigned one and fails the bounds check, so that timeline
// is skipped.
void AnimationClip::apply(Skeleton& skeleton, float time) const {
    auto& bones = skeleton.getBones();
    auto& slots = skeleton.getSlots();
    for (const BoneTimeline& tl : boneTimelines)
        if (static_cast<size_t>(tl.bone) < bones.size()) applyBone(tl, bones[static_cast<size_t>(tl.bone)], time);
    for (const AttachmentTimeline& tl : attachmentTimelines) {
        Between at;
        if (locate(tl.times, nullptr, time, at)) skeleton.setAttachment(static_cast<size_t>(tl.slot), tl.names[at.key]);
    }
    for (const ColorTimeline& tl : colorTimelines) {
        Between at;
        if (static_cast<size_t>(tl.slot) >= slots.size() || !locate(tl.times, &tl.curves, time, at)) continue;
        const Color4F& a = tl.colors[at.key];
        const Color4F& b = at.key + 1 < tl.colors.size() ? tl.colors[at.key + 1] : a;
        const float t = at.percent;
        slots[static_cast<size_t>(tl.slot)].setColor(
            {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)});
    }
}

void AnimationClip::resetKeyedColors(Skeleton& skeleton) const {
    auto& slots = skeleton.getSlots();
    for (const ColorTimeline& tl : colorTimelines)
        if (static_cast<size_t>(tl.slot) < slots.size()) {
            Slot& s = slots[static_cast<size_t>(tl.slot)];
            s.setColor(s.getData().color);
        }
}

// The duration only ever grows here; removing keys and calling this again does not shorten it.
void AnimationClip::updateDuration() {
    auto last = [this](const std::vector<float>& times) {
        for (float t : times) duration = std::max(duration, t);
    };
    for (const auto& tl : boneTimelines) last(tl.times);
    for (const auto& tl : attachmentTimelines) last(tl.times);
    for (const auto& tl : colorTimelines) last(tl.times);
}

}  // namespace engine
