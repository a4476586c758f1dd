#include "mold/shell/DesignerState.h"

#include "platform/menus/StatusLine.h"

TDesignerState::TDesignerState() = default;
TDesignerState::~TDesignerState() = default;
