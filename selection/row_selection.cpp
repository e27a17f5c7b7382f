#include "selection/row_selection.h"

namespace selection {

CommandStates commandStates(int rowWeight)
{
    return {rowWeight >= 100, rowWeight >= 20, rowWeight >= 30};
}

} // namespace selection
