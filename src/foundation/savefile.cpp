#include "foundation/savefile.h"

#include <QSaveFile>

#include "foundation/errors.h"

namespace corvane {

void WriteFileWhole(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw CvError(75, QStringLiteral("Unable to write the file %1: %2").arg(path, file.errorString()));
}

}  // namespace corvane
