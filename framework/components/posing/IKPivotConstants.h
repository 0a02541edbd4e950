#pragma once

#include "framework/components/posing/IKPivot.h"

#include <vector>

namespace Corvane::IK {

// The static tables of a humanoid rig's pivots.
class IKPivotConstants {
public:
    // The pivots below a pivot in the body; empty for a pivot without a children list.
    static const std::vector<IKPivot>& GetPivotChildren(IKPivot pivot);
    // The three limb pivots a hand or foot target (or its pole) bends; empty for any other pivot.
    static const std::vector<IKPivot>& GetLimbChildren(IKPivot pivot);
    // The same part on the other side of the body; Unknown for pivots without a mirror.
    static IKPivot GetMirroredPivot(IKPivot pivot);
};

} // namespace Corvane::IK
