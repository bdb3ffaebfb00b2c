#pragma once
// Every file the program writes (note files, mail bodies, send logs) is
// written whole through here: into a temporary file beside it, then renamed
// over the old one, so a crash or a full disk leaves the old file whole.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace corvane {

// Writes data as the whole content of path. Throws CvError naming the file
// and the system's reason when it cannot be written.
void WriteFileWhole(const QString& path, const QByteArray& data);

}  // namespace corvane
