#pragma once
// Moved to foundation/treekeys.h, where the model code that writes to the main
// window finds it; include that.
#include "foundation/treekeys.h"
