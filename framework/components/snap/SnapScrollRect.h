#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/events/Signal.h"

#include <utility>
#include <vector>

namespace Corvane::Components {

// Turns a scroll view into a horizontal pager: equal pages side by side (each the size of this
// component's rectangle), free dragging, a page picked when the drag ends, a glide until that
// page is centred, optional endless wrap-around, and a row of page-dot toggles kept in step.
//
// Put it on the scroll view's object so that it gets the same pointer and drag events.
class SnapScrollRect : public Engine::Behaviour<SnapScrollRect>,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    enum class Direction { Left = 0, Right = 1 };

    // Without arguments it drives the scroll view and rectangle of its own object.
    SnapScrollRect() = default;
    SnapScrollRect(Engine::ScrollRect* scrollRect, Engine::RectTransform* rectTransform)
        : _scrollRect(scrollRect), _rectTransform(rectTransform) {}
    // A copy takes the authored settings and references as they are (as the engine's widgets
    // do), with fresh run-time state.
    SnapScrollRect(const SnapScrollRect& other);

    // Authored settings, read at set-up (the first frame).
    void SetScrollRect(Engine::ScrollRect* scrollRect);
    void SetRectTransform(Engine::RectTransform* rectTransform) { _rectTransform = rectTransform; }
    void SetInfinitelyScroll(bool value) { _infinitelyScroll = value; }
    void SetStartingPanel(int value) { _startingPanel = value; }
    void SetPagesSpacing(float value) { _pagesSpacing = value; }
    void SetSnappingSpeed(float value) { _snappingSpeed = value; }
    // Scroll speed below which a page is picked after a drag; -1 picks at once.
    void SetThresholdSnappingSpeed(float value) { _thresholdSnappingSpeed = value; }
    void SetPages(std::vector<Engine::RectTransform*> pages);
    void SetToggles(std::vector<Engine::Toggle*> toggles);

    bool InfinitelyScroll() const { return _infinitelyScroll; }
    int StartingPanel() const { return _startingPanel; }
    float PagesSpacing() const { return _pagesSpacing; }
    float SnappingSpeed() const { return _snappingSpeed; }
    float ThresholdSnappingSpeed() const { return _thresholdSnappingSpeed; }

    // While dragging (each drag step).
    Signals::Signal<> OnPanelSelecting;
    // A target page was chosen.
    Signals::Signal<> OnPanelSelected;
    // Each frame of a glide that has not arrived.
    Signals::Signal<> OnPanelChanging;
    // The glide arrived and CurrentPanel changed.
    Signals::Signal<> OnPanelChanged;

    int CurrentPanel() const { return _currentPanel; }
    int TargetPanel() const { return _targetPanel; }
    int NearestPanel() const { return _nearestPanel; }
    int TotalPages() const { return static_cast<int>(_pages.size()); }

    void GoToPanel(int panelNumber);
    void GoToPreviousPanel();
    void GoToNextPanel();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeScrollView();
    void Setup();
    void SelectTargetPanel();
    void SnapToTargetPanel();
    void OnInfiniteScrolling(bool forced = false);
    // The page nearest to the centre (stored as NearestPanel).
    int GetNearestPanel();
    Engine::Vector2 DisplacementFromCenter(int index) const;
    void RemoveToggleListeners();

    Engine::Handle<Engine::ScrollRect> _scrollRect;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    bool _infinitelyScroll = true;
    int _startingPanel = 0;
    float _pagesSpacing = 0.0f;
    float _snappingSpeed = 5.0f;
    float _thresholdSnappingSpeed = -1.0f;
    std::vector<Engine::Handle<Engine::RectTransform>> _pages;
    std::vector<Engine::Handle<Engine::Toggle>> _toggles;

    Engine::Handle<Engine::RectTransform> _content;
    Engine::Handle<Engine::RectTransform> _viewport;
    bool _isDragging = false;
    bool _isSelected = true;
    bool _isPressing = false;
    bool _setUp = false;
    float _contentLength = 0.0f;
    Engine::Vector2 _size{0.0f};
    Direction _releaseDirection = Direction::Left;
    Engine::Vector2 _previousContentAnchoredPosition{0.0f};
    Engine::Vector2 _velocity{0.0f};
    int _currentPanel = 0;
    int _targetPanel = 0;
    int _nearestPanel = 0;
    // Our listeners on the toggles, removed when this component goes.
    std::vector<std::pair<Engine::Handle<Engine::Toggle>, int>> _toggleListeners;
};

} // namespace Corvane::Components
