/*
 * Registers the corvane resources once; the macro must stay outside any namespace.
 */
#include "foundation/qtresources.h"

#include <QtGlobal>

static void initCorvaneQrc() {
    Q_INIT_RESOURCE(corvane);
}

namespace corvane {

void InitProgramResources() {
    static const bool done = (initCorvaneQrc(), true);
    Q_UNUSED(done);
}

}  // namespace corvane
