#pragma once
#include <QString>

namespace corvane {

// What a file is to the program.
enum class DatabaseFileCheck {
    ProgramDatabase,  // a readable SQLite file holding every table of the schema
    NotProgramDatabase,
    // A save was cut off (the program was killed while committing): the
    // journal beside the file holds what undoes it, but the file or its
    // folder is read-only, so it cannot be undone and the file cannot be read.
    UnfinishedSaveReadOnly,
};

// Looks at the file read-only. A file with a save cut off part way is first
// put back as it was before that save (SQLite rolls its journal back), when
// the file and its folder can be written; nothing else is ever written.
DatabaseFileCheck CheckDatabaseFile(const QString& path);

// True when path names a database file of this program (CheckDatabaseFile).
bool IsProgramDatabase(const QString& path);

// The journal SQLite keeps beside a database file while it saves.
QString DatabaseJournalPath(const QString& path);

}  // namespace corvane
