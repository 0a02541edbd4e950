#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "framework/popups/AbstractPopupController.h"
#include "framework/popups/IPopupsManager.h"
#include "framework/popups/PopupsControllerData.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Corvane::Popups {

// The popups manager, bound as IPopupsManager and created under the root at start-up. When the
// controller tree initialises it, it creates one popup controller per registered name, in
// registration order, as its children. It keeps the queue (its head is on screen or next to
// show) and the names in use, and turns the popups' signals into PopupsEvents dispatched
// through the context.
//
// The queue walk drops closed (or rejected) popups from the head, shows a requested head, and
// stops at a shown or loading one. It runs after every request, when a popup has hidden (so the
// next one shows within that call) and once per frame.
class PopupsController : public Essence::Controller, public IPopupsManager, public Essence::IUpdatable {
public:
    explicit PopupsController(std::shared_ptr<PopupsControllerData> popupsData);

    // Takes the queue and the names out (leaving them empty), then closes each taken popup
    // without signals or events. A popup requested by a hook meanwhile is queued as usual.
    void Clear() override;
    void ShowPopup(const std::string& type, Engine::AnyRef data = nullptr) override;
    void ShowPopupAdditive(const std::string& type, Engine::AnyRef data = nullptr) override;
    bool IsEmpty() const override { return _activePopups.empty(); }
    void Update(float deltaTime) override;

    // The popup controller of a name; null when none was created for it.
    std::shared_ptr<AbstractPopupController> GetPopup(const std::string& type) const;
    // Read-only views for tools and tests.
    const std::deque<std::shared_ptr<AbstractPopupController>>& Queue() const { return _popupsQueue; }

protected:
    void OnInitialized() override;

private:
    void Request(const std::string& type, const Engine::AnyRef& data, bool additive);
    void UpdatePopupsQueue();
    void OnPopupShow(const std::string& type);
    void OnPopupHide(const std::string& type);
    void OnPopupHidden(const std::string& type);

    std::shared_ptr<PopupsControllerData> _popupsData;
    std::map<std::string, std::shared_ptr<AbstractPopupController>> _popups;
    std::set<std::string> _activePopups;
    std::deque<std::shared_ptr<AbstractPopupController>> _popupsQueue;
};
REFLECT_TYPE(PopupsController, Corvane::Essence::Controller, Corvane::Popups::IPopupsManager,
             Corvane::Essence::IUpdatable);

} // namespace Corvane::Popups
