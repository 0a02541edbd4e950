#pragma once

#include "engine/core/ScratchPool.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Canvas;

// The UI of the current runtime: its canvases, the event system, layout marks, the grey
// texture variants of the UI shader, and its two frame steps:
//   Input  (after the input layer): canvases updated, then the pointer and keyboard of the
//          frame turned into UI events;
//   Render (before the backend draws): canvases updated, then every canvas drawn into the
//          overlay draw list in sorting order.
// Created by the first canvas (or the first call of Current()), with the render system.
class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Current();
    static UiSystem* TryCurrent();

    EventSystem& Events() { return _events; }

    // Where the pointer and the keyboard come from each frame; by default the engine's input
    // (the first touch, or the mouse; typed text; editing keys).
    struct InputFrame {
        std::optional<PointerSample> Pointer;
        std::string Text;          // characters typed this frame
        std::vector<UiKey> Keys;   // editing keys pressed this frame
    };
    using InputSource = std::function<InputFrame()>;
    void SetInputSource(InputSource source) { _input = std::move(source); }

    // The canvases draw into the render system's overlay, unless another list is set.
    void SetOverlayTarget(DrawList2D* target) { _target = target; }
    static InputFrame ReadEngineInput();

    // Runs the frame steps by hand (tests, tools).
    void RunInput();
    void RunDraw();

    // Canvases register themselves when they wake; the order is their creation order.
    int64_t RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return _canvases; }
    // Every registered canvas by SortingOrder, then creation order. Sorting orders are plain
    // fields that may change at any time, so each call brings the list back in order with an
    // insertion pass: nothing to do and nothing allocated when no order changed.
    const std::vector<Canvas*>& CanvasesInDrawingOrder();

    // Working lists of the frame steps, kept from frame to frame.
    ScratchPool<Canvas*>& CanvasLists() { return _canvasLists; }
    ScratchPool<UiTreeEntry>& EntryLists() { return _entryLists; }
    ScratchPool<RaycastResult>& HitLists() { return _hitLists; }
    // The mesh each graphic is populated into while the canvases draw.
    UiMesh& DrawMesh() { return _drawMesh; }

    void MarkLayout(RectTransform& rect) { _layoutMarks.push_back(&rect); }
    void ClearLayoutMarks() { _layoutMarks.clear(); }
    bool HasLayoutMarks() const { return !_layoutMarks.empty(); }

    // A copy of a texture pulled toward grey by level (0..1, in steps of 1/8), cached while
    // the source lives and is unchanged.
    std::shared_ptr<Texture2D> GreyTexture(const std::shared_ptr<Texture2D>& source, float level);

    std::optional<UiRect> SafeAreaOverride;

private:
    struct GreyEntry {
        std::weak_ptr<Texture2D> Source;
        uint64_t Version = 0;
        std::shared_ptr<Texture2D> Grey;
    };
    EventSystem _events;
    InputSource _input;
    DrawList2D* _target = nullptr;
    bool _textInputActive = false;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _drawingOrder;
    int64_t _nextCanvasOrder = 1;
    ScratchPool<Canvas*> _canvasLists;
    ScratchPool<UiTreeEntry> _entryLists;
    ScratchPool<RaycastResult> _hitLists;
    UiMesh _drawMesh;
    std::vector<Handle<RectTransform>> _layoutMarks;
    std::map<std::pair<uint64_t, int>, GreyEntry> _grey;
    std::vector<int> _stepIds;
};

// Draws every canvas into a draw list (what the Render step does).
void DrawCanvases(DrawList2D& list);

} // namespace Engine
