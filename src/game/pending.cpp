// Filled in by the game procedures; empty here so the main window links.
#include "game/gamefuncs.h"

namespace corvane {
void SelectGame() {}
QString GetRecord(qint16, qint16) {
    return {};
}
void FillPlayerData() {}
}  // namespace corvane
