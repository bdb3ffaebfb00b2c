#pragma once
#include <QString>

namespace corvane {

// True when path names a database file of this program (a readable SQLite
// file holding every table of the schema). Opens it read-only.
bool IsProgramDatabase(const QString& path);

}  // namespace corvane
