/*
 * Holds the fixed relations between pivots: what lies below a pivot, which bones form its limb,
 * and which pivot is its mirror image. The first two are tables built on first use and read
 * through Lookup, which answers with an empty list for a pivot without an entry. The third is a
 * plain switch.
 */
#include "framework/components/posing/IKPivotConstants.h"

#include <map>

namespace Corvane::IK {

namespace {

using P = IKPivot;
using List = std::vector<IKPivot>;

// The first list is taken by value, so the caller's list stays unchanged and can be reused for the
// next level.
List Join(List head, const List& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Each list names descendants at several depths, not just direct children, and leaves out the
// pivot itself. Poles appear neither as keys nor as entries.
std::map<IKPivot, List> BuildPivotChildren() {
    std::map<IKPivot, List> table;
    const List chest = {P::Neck,          P::Head,          P::HeadEnd,        P::ClavicleLeft,   P::ArmLeft,
                        P::ForearmLeft,   P::HandLeft,      P::ClavicleRight,  P::ArmRight,       P::ForearmRight,
                        P::HandRight,     P::FingersLeft_1, P::FingersLeft_2,  P::FingersLeft_3,  P::ThumbLeft_1,
                        P::ThumbLeft_2,   P::FingersRight_1, P::FingersRight_2, P::FingersRight_3, P::ThumbRight_1,
                        P::ThumbRight_2};
    // Only the legs are listed under Pelvis; the torso has its own entry under Stomach.
    table[P::Pelvis] = {P::ThighLeft, P::CalfLeft, P::FootLeft, P::ToeLeft,
                        P::ThighRight, P::CalfRight, P::FootRight, P::ToeRight};
    // The Chest itself plus its 21 descendants makes 22 entries.
    table[P::Stomach] = Join({P::Chest}, chest);
    table[P::Chest] = chest;
    table[P::Neck] = {P::Head, P::HeadEnd};
    table[P::Head] = {P::HeadEnd};

    // The arm lists grow from the hand upwards, each level adding the bone below it: 5 entries for
    // the hand, 6 for the forearm, 7 for the arm and 8 for the clavicle. The order of these lines
    // therefore matters.
    const List handLeft = {P::FingersLeft_1, P::FingersLeft_2, P::FingersLeft_3, P::ThumbLeft_1, P::ThumbLeft_2};
    const List forearmLeft = Join({P::HandLeft}, handLeft);
    const List armLeft = Join({P::ForearmLeft}, forearmLeft);
    table[P::ClavicleLeft] = Join({P::ArmLeft}, armLeft);
    table[P::ArmLeft] = armLeft;
    table[P::ForearmLeft] = forearmLeft;
    table[P::HandLeft] = handLeft;
    table[P::FingersLeft_1] = {P::FingersLeft_2, P::FingersLeft_3};
    table[P::ThumbLeft_1] = {P::ThumbLeft_2};

    const List handRight = {P::FingersRight_1, P::FingersRight_2, P::FingersRight_3, P::ThumbRight_1,
                            P::ThumbRight_2};
    const List forearmRight = Join({P::HandRight}, handRight);
    const List armRight = Join({P::ForearmRight}, forearmRight);
    table[P::ClavicleRight] = Join({P::ArmRight}, armRight);
    table[P::ArmRight] = armRight;
    table[P::ForearmRight] = forearmRight;
    table[P::HandRight] = handRight;
    table[P::FingersRight_1] = {P::FingersRight_2, P::FingersRight_3};
    table[P::ThumbRight_1] = {P::ThumbRight_2};

    table[P::ThighLeft] = {P::CalfLeft, P::FootLeft, P::ToeLeft};
    table[P::CalfLeft] = {P::FootLeft, P::ToeLeft};
    table[P::FootLeft] = {P::ToeLeft};
    table[P::ThighRight] = {P::CalfRight, P::FootRight, P::ToeRight};
    table[P::CalfRight] = {P::FootRight, P::ToeRight};
    table[P::FootRight] = {P::ToeRight};
    return table;
}

// The empty list is static so that a reference to it can be returned. The tables passed in are
// static too, so callers may keep the result.
const List& Lookup(const std::map<IKPivot, List>& table, IKPivot pivot) {
    static const List empty;
    auto it = table.find(pivot);
    return it == table.end() ? empty : it->second;
}

} // namespace

const std::vector<IKPivot>& IKPivotConstants::GetPivotChildren(IKPivot pivot) {
    // Built once, on the first call; C++ makes this initialization happen a single time even when
    // threads race for it.
    static const std::map<IKPivot, List> table = BuildPivotChildren();
    return Lookup(table, pivot);
}

// A limb can be asked for by its end or by its pole, and both give the same three bones. Unlike
// GetPivotChildren, the list includes the end pivot itself.
const std::vector<IKPivot>& IKPivotConstants::GetLimbChildren(IKPivot pivot) {
    static const std::map<IKPivot, List> table = [] {
        std::map<IKPivot, List> t;
        // Both keys are created in one statement, which is fine because inserting into a std::map
        // leaves references to its other elements valid.
        t[P::HandLeft] = t[P::ArmPoleLeft] = {P::ArmLeft, P::ForearmLeft, P::HandLeft};
        t[P::HandRight] = t[P::ArmPoleRight] = {P::ArmRight, P::ForearmRight, P::HandRight};
        t[P::FootLeft] = t[P::LegPoleLeft] = {P::ThighLeft, P::CalfLeft, P::FootLeft};
        t[P::FootRight] = t[P::LegPoleRight] = {P::ThighRight, P::CalfRight, P::FootRight};
        return t;
    }();
    return Lookup(table, pivot);
}

// The pairs work both ways, so mirroring twice returns the starting pivot.
IKPivot IKPivotConstants::GetMirroredPivot(IKPivot pivot) {
    switch (pivot) {
    case P::ClavicleLeft: return P::ClavicleRight;
    case P::ArmLeft: return P::ArmRight;
    case P::ForearmLeft: return P::ForearmRight;
    case P::HandLeft: return P::HandRight;
    case P::ClavicleRight: return P::ClavicleLeft;
    case P::ArmRight: return P::ArmLeft;
    case P::ForearmRight: return P::ForearmLeft;
    case P::HandRight: return P::HandLeft;
    case P::ThighLeft: return P::ThighRight;
    case P::CalfLeft: return P::CalfRight;
    case P::ToeLeft: return P::ToeRight;
    case P::FootLeft: return P::FootRight;
    case P::ThighRight: return P::ThighLeft;
    case P::CalfRight: return P::CalfLeft;
    case P::ToeRight: return P::ToeLeft;
    case P::FootRight: return P::FootLeft;
    // Middle pivots such as Chest, as well as poles, fingers and thumbs, end up here, so callers
    // have to expect Unknown.
    default: return P::Unknown;
    }
}

} // namespace Corvane::IK
