// The row selection's running count, one per main window.
#pragma once

#include <cstdint>

namespace selection {

struct SelectionState {
    // 10 for every ticked row box; enables three worksheet commands.
    std::int32_t rowWeight = 0;
};

} // namespace selection
