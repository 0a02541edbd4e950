#pragma once

#include <cstdint>

namespace Corvane::Popups {

// Where one popup stands between its request and its hiding.
enum class PopupState : int32_t {
    Unknown = 0,   // never requested, or its request's data was rejected
    Closed = 1,    // hidden
    Requested = 2, // waiting in the queue
    Loading = 3,   // preparing its content; holds the queue like a shown popup
    Active = 4,    // on screen
};

} // namespace Corvane::Popups
