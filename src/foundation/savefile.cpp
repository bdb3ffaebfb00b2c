#include "foundation/savefile.h"

#include <QSaveFile>

#include "foundation/errors.h"

namespace corvane {

void WriteFileWhole(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    // Readable by the coach alone, whatever the umask: the temporary file
    // is made owner-only before anything is written into it, and the rename
    // keeps that. A file the older form left readable by all is tightened
    // at its next write. The data is flushed before the commit: a write that
    // fails only then (a full disk) must not rename an empty file over the
    // old one.
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    file.write(data) == data.size() && file.flush() && file.commit();
    if (!ok)
        throw CvError(
            Err::PathFileAccessError,
            QStringLiteral("Unable to write the file %1: %2").arg(path, file.errorString()));
}

}  // namespace corvane
