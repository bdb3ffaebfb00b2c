/*
 * Holds one process-wide main view pointer, null until SetMainView stores one.
 */
#include "foundation/mainview.h"

namespace corvane {

namespace {
MainView* installed = nullptr;
}

MainView* TheMainView() {
    return installed;
}
void SetMainView(MainView* view) {
    installed = view;
}

}  // namespace corvane
