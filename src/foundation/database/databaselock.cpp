#include "foundation/database/databaselock.h"

#include <QLockFile>
#include <memory>

namespace corvane {

namespace {
std::unique_ptr<QLockFile>& heldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
}  // namespace

QString DatabaseLockPath(const QString& dbPath) {
    return dbPath + QStringLiteral(".lock");
}

bool LockDatabaseFile(const QString& dbPath) {
    UnlockDatabaseFile();
    auto lock = std::make_unique<QLockFile>(DatabaseLockPath(dbPath));
    // Only a lock whose program is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        heldLock() = std::move(lock);
        return true;
    }
    return lock->error() != QLockFile::LockFailedError;
}

void UnlockDatabaseFile() {
    heldLock().reset();
}

}  // namespace corvane
