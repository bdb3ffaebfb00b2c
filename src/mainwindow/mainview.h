#pragma once
// Moved to foundation/mainview.h, where the model code that writes to the main
// window finds it; include that.
#include "foundation/mainview.h"
