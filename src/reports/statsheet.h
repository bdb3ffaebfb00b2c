#pragma once
// The blank game statistics sheet: a tally form for one game with a table of
// every player and one of the keepers, filled in by hand during the game.
#include <QObject>

#include "foundation/openedfor.h"

namespace corvane {

// Draws the sheet of the game `on` on preview pages (lcIsPreview) or on the
// printer chosen in the printer dialog; owner is the calling window. A
// cancelled dialog prints nothing and says nothing. Traced as
// PrintStatSheet; a failure part-way is reported and abandons the printer
// job, so nothing half-drawn is printed.
void PrintStatSheet(const OpenedFor& on, bool lcIsPreview, QObject* owner);

}  // namespace corvane
