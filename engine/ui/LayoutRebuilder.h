#pragma once

namespace Engine {

class RectTransform;

// Layout passes. Every canvas lays its whole tree out at each canvas update (before input
// handling, before drawing, and in Canvas::ForceUpdateCanvases), parents before children:
// content size fitters size their rectangles, layout groups place their children. Marking a
// rectangle asks for that pass even when no canvas would otherwise update; ForceRebuildLayout-
// Immediate runs it for one subtree at once.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    static void RebuildTree(RectTransform& root);
    static void ClearMarks();
    static bool HasMarks();
};

} // namespace Engine
