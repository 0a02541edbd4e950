/*
 * Holds an integer per A/B variable and moves the list to and from storage. Updates change memory
 * only, until SaveState writes them, and ABMenuModel shares a single model among its callers.
 */
#include "game/shell/ab/ABModel.h"

#include "game/shell/state/StorageUtil.h"

namespace Game {

namespace {
// Returns a reference to the pointer itself, so that Load can fill it and Reset can empty it.
std::shared_ptr<ABModel>& MenuModel() {
    static std::shared_ptr<ABModel> model;
    return model;
}
} // namespace

ABModel::ABModel() {
    for (ABVariables variable : EnumMembers<ABVariables>()) _stateData.emplace_back(variable, 0);
}

int ABModel::GetValue(ABVariables variable) const {
    for (const ABData& data : _stateData)
        if (data.Variable == variable) return data.Value;
    return 0;
}

void ABModel::UpdateState(ABVariables variable, int value) {
    for (ABData& data : _stateData)
        if (data.Variable == variable) {
            data.Value = value;
            return;
        }
}

void ABModel::LoadState() {
    // A stored document without the list, or with a list that cannot be read, keeps this one.
    std::unique_ptr<ABModel> stored = StorageUtil::LoadData<ABModel>(StorageKey, *this);
    // Replaces the whole list without merging: a variable absent from the stored list then reads
    // 0.
    if (stored) _stateData = std::move(stored->_stateData);
}

void ABModel::SaveState() const { StorageUtil::SaveData(*this, StorageKey); }

std::shared_ptr<ABModel> ABMenuModel::Get() { return MenuModel(); }

ABModel& ABMenuModel::Load() {
    if (!MenuModel()) MenuModel() = std::make_shared<ABModel>();
    MenuModel()->LoadState();
    return *MenuModel();
}

// Drops only the shared pointer kept here; pointers obtained from Get keep their model alive.
void ABMenuModel::Reset() { MenuModel().reset(); }

} // namespace Game
