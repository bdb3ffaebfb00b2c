#pragma once
// The first start on a machine: the coach agrees to go on, chooses where the
// data is kept, may give the e-mail settings; the data folder, the database
// with every table and the shipped drills are made. Every question goes
// through the prompts seam.
#include <QString>

namespace corvane {

enum class InstallResult {
    Declined,        // No at the first question, or no database path given
    Installed,       // the database exists and mdbFile names it
    Failed,          // an error was reported; nothing half-made is left behind
    OpenedExisting,  // a database of the program was found where the new one would go,
                     // and the coach chose to open it; mdbFile names it
};

InstallResult CreateNewInstall();
InstallResult CreateDBFile();
// Copies every drill of the shipped drill book into the database that
// mdbFile names. Reports its own errors; a failed copy leaves both drill
// tables empty.
void FillInitialDB();

// The data-path question's default answer: the home folder and "/Ostrova/Data".
QString DefaultDataFolder();

// The shipped drill book "BaseDB.db" beside the program, or the file set with
// SetBaseDrillBookPath (tests; an empty path goes back to the program's).
QString BaseDrillBookPath();
void SetBaseDrillBookPath(const QString& path);

inline constexpr const char* DatabaseFileName = "Corvane.db";
inline constexpr const char* BaseDrillBookFileName = "BaseDB.db";

}  // namespace corvane
