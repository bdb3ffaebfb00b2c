#pragma once
#include <QString>

namespace corvane {

// The folder of the per-game note files, "GameNotes" in the data folder.
QString GameNotesFolder();

}  // namespace corvane
