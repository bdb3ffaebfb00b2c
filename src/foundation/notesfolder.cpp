/*
 * Joins the data folder and "GameNotes" into a path, without creating the folder.
 */
#include "foundation/notesfolder.h"

#include <QDir>

#include "foundation/state.h"

namespace corvane {

QString GameNotesFolder() {
    return QDir(App.DataFolder).filePath(QStringLiteral("GameNotes"));
}

}  // namespace corvane
