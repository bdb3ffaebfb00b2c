#pragma once
// One program per database file: a lock file beside the database
// ("Corvane.db.lock") held while the program has it open. A lock left by a
// program that has ended (a crash, a power cut) does not count.
#include <QString>

namespace corvane {

// The lock file of a database file.
QString DatabaseLockPath(const QString& dbPath);

// Takes the lock of dbPath for this program, giving up any lock held before.
// False when another running program holds it; true when it was taken, or
// when the folder cannot hold a lock file at all (a read-only folder: no
// other copy can write there either).
bool LockDatabaseFile(const QString& dbPath);

// Gives up the lock held, if any.
void UnlockDatabaseFile();

}  // namespace corvane
