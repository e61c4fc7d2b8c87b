#include "model/ViewState.h"

CViewState::CViewState() = default;
