/*
 * Lays pages out in a row inside a scroll view and moves the content until one page is centred.
 * Setup must succeed before Update does any work. A drag drops the selection and its end records a
 * direction; Update then picks a page through GoToPanel and glides towards it frame by frame. A
 * page's displacement from the view's centre, computed from the page and content positions, drives
 * the choice, the wrapping and the arrival test.
 */
#include "framework/components/snap/SnapScrollRect.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <limits>
#include <string>

namespace Corvane::Components {

using Engine::RectTransform;
using Engine::Vector2;

// Content, viewport, listeners, signals and drag state are left out and start from their defaults,
// so the copy stays idle until its own Setup has run.
SnapScrollRect::SnapScrollRect(const SnapScrollRect& other)
    : Engine::Behaviour<SnapScrollRect>(other), _scrollRect(other._scrollRect), _rectTransform(other._rectTransform),
      _infinitelyScroll(other._infinitelyScroll), _startingPanel(other._startingPanel),
      _pagesSpacing(other._pagesSpacing), _snappingSpeed(other._snappingSpeed),
      _thresholdSnappingSpeed(other._thresholdSnappingSpeed), _pages(other._pages), _toggles(other._toggles) {}

void SnapScrollRect::SetScrollRect(Engine::ScrollRect* scrollRect) {
    _scrollRect = scrollRect;
    TakeScrollView();
}

void SnapScrollRect::SetPages(std::vector<RectTransform*> pages) {
    _pages.assign(pages.begin(), pages.end());
}

void SnapScrollRect::SetToggles(std::vector<Engine::Toggle*> toggles) {
    _toggles.assign(toggles.begin(), toggles.end());
}

void SnapScrollRect::Awake() {
    if (!_scrollRect.IsAssigned()) _scrollRect = GetComponent<Engine::ScrollRect>();
    if (!_rectTransform.IsAssigned()) _rectTransform = GetComponent<RectTransform>();
    TakeScrollView();
}

void SnapScrollRect::TakeScrollView() {
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) {
        _content = scroll->Content;
        _viewport = &scroll->ViewRect();
    }
}

void SnapScrollRect::Start() { Setup(); }

void SnapScrollRect::Setup() {
    if (_pages.empty()) return;
    if (!_content) TakeScrollView();
    Engine::ScrollRect* scroll = _scrollRect.Get();
    RectTransform* content = _content.Get();
    RectTransform* rect = _rectTransform.Get();
    if (!scroll || !content || !_viewport || !rect) {
        Engine::Log::Error("SnapScrollRect on \"" + Name() + "\" needs a scroll view with content and a rectangle");
        return;
    }
    // All pages are checked before any is moved, so a missing one leaves the layout untouched and
    // the loop below can dereference freely.
    for (const auto& page : _pages) {
        if (!page) {
            Engine::Log::Error("SnapScrollRect on \"" + Name() + "\" has a missing page");
            return;
        }
    }

    scroll->Horizontal = true;
    scroll->Vertical = false;
    _size = rect->Size();
    // With a width of 100, a spacing of 0.1 and 3 pages, the pitch is 110, the centres lie at 50,
    // 160 and 270, and the content is 3 * 110 - 10 = 320 wide, as no gap follows the last page.
    const float pitch = _size.x * (1.0f + _pagesSpacing);
    const int count = TotalPages();

    for (int i = 0; i < count; ++i) {
        RectTransform& page = *_pages[i];
        page.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        page.SetPivot({0.5f, 0.5f});
        page.SetAnchoredPosition({pitch * static_cast<float>(i) + _size.x * 0.5f, 0.0f});
        page.SetSizeDelta(_size);
    }
    content->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({pitch * static_cast<float>(count) - _size.x * _pagesSpacing, _size.y});

    _setUp = true;
    if (_infinitelyScroll) {
        scroll->Movement = Engine::ScrollRect::MovementType::Unrestricted;
        // The wrap distance is the page pitch times the page count, so that a wrapped page sits
        // one pitch from its new neighbour like every other page.
        _contentLength = pitch * static_cast<float>(count);
        // Forced, because the velocity is still zero and would otherwise skip the wrapping.
        OnInfiniteScrolling(true);
    }

    _startingPanel = Engine::Mathf::Clamp(_startingPanel, 0, count - 1);
    // Read after the wrapping, which may have moved this page. With a view 100 wide and the page
    // at 160, the content goes to 50 - 160 = -110.
    const Vector2 start = _pages[_startingPanel]->AnchoredPosition();
    const Vector2 position(_viewport->Size().x * 0.5f - start.x, -start.y);
    content->SetAnchoredPosition(position);
    _previousContentAnchoredPosition = position;
    _targetPanel = _nearestPanel = _currentPanel = _startingPanel;

    RemoveToggleListeners();
    const Engine::Handle<SnapScrollRect> self(this);
    for (size_t i = 0; i < _toggles.size(); ++i) {
        Engine::Toggle* toggle = _toggles[i].Get();
        if (!toggle) continue;
        const bool on = static_cast<int>(i) == _startingPanel;
        toggle->SetIsOnWithoutNotify(on);
        toggle->Interactable = !on;
        const int panel = static_cast<int>(i);
        // Captures a handle and an index instead of this, so a call after the component is gone
        // does nothing. A toggle turning off is ignored too.
        const int id = toggle->OnValueChanged.AddListener([self, panel](bool isOn) {
            if (isOn && self) self->GoToPanel(panel);
        });
        _toggleListeners.emplace_back(toggle, id);
    }
}

void SnapScrollRect::Update() {
    if (_pages.empty() || !_setUp) return;
    Engine::ScrollRect* scroll = _scrollRect.Get();
    RectTransform* content = _content.Get();
    if (!scroll || !content) return;

    if (_isSelected) {
        // A press holds the glide still without cancelling the selection.
        if (!_isDragging && !_isPressing) SnapToTargetPanel();
    } else if (!_isDragging) {
        // The pick sets _isSelected, so it happens once per drag, either at once or when the
        // scroll speed has dropped to the threshold. The glide starts on the next frame.
        if (_thresholdSnappingSpeed == -1.0f || _thresholdSnappingSpeed >= glm::length(scroll->Velocity()))
            SelectTargetPanel();
    }

    if (_infinitelyScroll) OnInfiniteScrolling();

    scroll->Horizontal = true;
    scroll->Vertical = false;

    // A frame with no scaled time (time scale 0) has no speed to measure.
    const Vector2 position = content->AnchoredPosition();
    const float deltaTime = Engine::Time::DeltaTime();
    if (deltaTime > 0.0f) _velocity = (position - _previousContentAnchoredPosition) / deltaTime;
    _previousContentAnchoredPosition = position;
}

// Zero when the page sits in the middle of the view, positive x when it lies to the right. The
// infinity for a missing page keeps it from winning the nearest-page search.
Vector2 SnapScrollRect::DisplacementFromCenter(int index) const {
    const RectTransform* page = _pages[index].Get();
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = _viewport.Get();
    if (!page || !content || !viewport) return Vector2(std::numeric_limits<float>::infinity());
    const Vector2 viewSize = viewport->Size();
    const Vector2 anchorMin = content->AnchorMin();
    return page->AnchoredPosition() + content->AnchoredPosition() -
           Vector2(viewSize.x * (0.5f - anchorMin.x), viewSize.y * (0.5f - anchorMin.y));
}

void SnapScrollRect::OnInfiniteScrolling(bool forced) {
    if (!_infinitelyScroll || (!forced && _velocity == Vector2(0.0f))) return;
    const float half = _contentLength * 0.5f;
    for (int i = 0; i < TotalPages(); ++i) {
        RectTransform* page = _pages[i].Get();
        if (!page) continue;
        // With a wrap distance of 330, a page 220 right of the centre is past the half of 165 and
        // moves to 110 left of it. One call shifts a page by one wrap distance at most.
        const float x = DisplacementFromCenter(i).x;
        if (x > half) page->SetAnchoredPosition(page->AnchoredPosition() - Vector2(_contentLength, 0.0f));
        else if (x < -half) page->SetAnchoredPosition(page->AnchoredPosition() + Vector2(_contentLength, 0.0f));
    }
}

int SnapScrollRect::GetNearestPanel() {
    float smallest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < TotalPages(); ++i) {
        const float distance = glm::length(DisplacementFromCenter(i));
        // Strict, so the lower index wins a tie; if no distance is finite, the previous nearest
        // page stays.
        if (distance < smallest) {
            smallest = distance;
            _nearestPanel = i;
        }
    }
    return _nearestPanel;
}

void SnapScrollRect::SelectTargetPanel() {
    const int nearest = GetNearestPanel();
    const float x = DisplacementFromCenter(nearest).x;
    // Moving right with the nearest page already past the centre means heading for the page before
    // it: page 1 at +30 selects page 0. At -30 page 1 is still approaching, so it is chosen
    // itself. Moving left mirrors this.
    if (_releaseDirection == Direction::Right && x > 0.0f) GoToPreviousPanel();
    else if (_releaseDirection == Direction::Left && x < 0.0f) GoToNextPanel();
    else GoToPanel(nearest);
}

void SnapScrollRect::SnapToTargetPanel() {
    RectTransform* content = _content.Get();
    const RectTransform* page = _pages[_targetPanel].Get();
    if (!content || !page || !_viewport) return;

    const float viewWidth = _viewport->Size().x;
    const Vector2 pagePosition = page->AnchoredPosition();
    const Vector2 goal(viewWidth * 0.5f - pagePosition.x, -pagePosition.y);
    // At a speed of 5 and a frame of 0.02 s, a tenth of the remaining distance is covered, so the
    // glide slows as it nears. The clamp stops a long frame from overshooting.
    const float t = Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * _snappingSpeed);
    const Vector2 position = content->AnchoredPosition();
    content->SetAnchoredPosition(position + (goal - position) * t);

    if (_currentPanel != _targetPanel) {
        // Arrival counts within a tenth of the view width, 50 for a width of 500; the glide goes
        // on towards the centre afterwards.
        if (glm::length(DisplacementFromCenter(_targetPanel)) < viewWidth / 10.0f) {
            _currentPanel = _targetPanel;
            OnPanelChanged.Invoke();
        } else {
            OnPanelChanging.Invoke();
        }
    }
}

void SnapScrollRect::GoToPanel(int panelNumber) {
    if (panelNumber < 0 || panelNumber >= TotalPages()) {
        Engine::Log::Warning("SnapScrollRect on \"" + Name() + "\" has no page " + std::to_string(panelNumber));
        return;
    }
    _targetPanel = panelNumber;
    _isSelected = true;
    OnPanelSelected.Invoke();
    // Without notification: the target toggle turning on would call back here.
    for (size_t i = 0; i < _toggles.size(); ++i) {
        if (Engine::Toggle* toggle = _toggles[i].Get()) {
            const bool on = static_cast<int>(i) == panelNumber;
            toggle->SetIsOnWithoutNotify(on);
            toggle->Interactable = !on;
        }
    }
    // The scroll view's own inertia would work against the glide; OnBeginDrag turns it back on.
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->Inertia = false;
}

void SnapScrollRect::GoToPreviousPanel() {
    if (_pages.empty()) return;
    // Counts from the page nearest to the centre, not from the target, so repeated calls before
    // the glide has moved far select the same page.
    const int nearest = GetNearestPanel();
    if (nearest - 1 >= 0) GoToPanel(nearest - 1);
    else GoToPanel(_infinitelyScroll ? TotalPages() - 1 : 0);
}

void SnapScrollRect::GoToNextPanel() {
    if (_pages.empty()) return;
    const int nearest = GetNearestPanel();
    if (nearest + 1 < TotalPages()) GoToPanel(nearest + 1);
    else GoToPanel(_infinitelyScroll ? 0 : TotalPages() - 1);
}

void SnapScrollRect::OnPointerDown(Engine::PointerEventData& eventData) {
    (void)eventData;
    _isPressing = true;
}

void SnapScrollRect::OnPointerUp(Engine::PointerEventData& eventData) {
    (void)eventData;
    _isPressing = false;
}

void SnapScrollRect::OnBeginDrag(Engine::PointerEventData& eventData) {
    (void)eventData;
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->Inertia = true;
    _isDragging = true;
    _isSelected = false;
}

void SnapScrollRect::OnDrag(Engine::PointerEventData& eventData) {
    (void)eventData;
    OnPanelSelecting.Invoke();
}

void SnapScrollRect::OnEndDrag(Engine::PointerEventData& eventData) {
    (void)eventData;
    _isDragging = false;
    const Engine::ScrollRect* scroll = _scrollRect.Get();
    // A speed of zero or a missing scroll view counts as Left.
    _releaseDirection = scroll && scroll->Velocity().x > 0.0f ? Direction::Right : Direction::Left;
}

void SnapScrollRect::RemoveToggleListeners() {
    // An id is only meaningful to the toggle that issued it, hence the pairs; a toggle that is
    // already gone is skipped.
    for (const auto& [toggle, id] : _toggleListeners)
        if (toggle) toggle->OnValueChanged.RemoveListener(id);
    _toggleListeners.clear();
}

void SnapScrollRect::OnDestroy() { RemoveToggleListeners(); }

} // namespace Corvane::Components
