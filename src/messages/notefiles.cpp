/*
 * Builds the paths of the note and mail files and reads text whose encoding is not known
 * beforehand. The functions that take a data folder only join names and do not look at the disk,
 * so a path they return may not exist. PrepareGameNoteFile checks the data folder first and then
 * makes the subfolder, throwing CvError if either step fails.
 */
#include "messages/notefiles.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "foundation/errors.h"
#include "foundation/state.h"

namespace corvane {

QString RequireDataFolder() {
    const QString folder = App.DataFolder;
    // The empty test is needed on its own: QDir takes an empty path as the current directory,
    // which would pass the exists() test.
    if (folder.isEmpty() || !QDir(folder).exists())
        throw CvError(Err::PathNotFound,
                      QStringLiteral("The data folder \"%1\" does not exist. Choose the database "
                                     "file in its folder under Tools, Configuration.")
                          .arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString GameNoteFile(const QString& dataFolder, qint16 teamNo, qint16 gameNo) {
    return QDir(dataFolder)
        .filePath(QStringLiteral("GameNotes/Team%1Game%2.txt").arg(teamNo).arg(gameNo));
}

QString PrepareGameNoteFile(qint16 teamNo, qint16 gameNo) {
    const QString data = RequireDataFolder();
    QDir dir(data);
    if (!dir.exists(QStringLiteral("GameNotes")) && !dir.mkdir(QStringLiteral("GameNotes")))
        throw CvError(
            Err::PathNotFound,
            QStringLiteral("The folder \"%1\" could not be made.")
                .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("GameNotes")))));
    return GameNoteFile(data, teamNo, gameNo);
}

QString TeamEmailFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("TeamEmail.eml"));
}

QString SendLogFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("Blat.log"));
}

QString DeliveredFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("TeamEmail.sent"));
}

QString ResultsFile() {
    return QDir::home().filePath(QStringLiteral("Results.eml"));
}

QString DecodeText(const QByteArray& bytes, TextEncoding* found) {
    QByteArray b = bytes;
    // Removed before both decodings, so the mark does not turn into three stray characters in the
    // fallback either.
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(b);
    // One choice for the whole text: a single invalid sequence sends all of it to the fallback.
    // Plain ASCII is reported as Utf8.
    if (!utf8.hasError()) {
        if (found) *found = TextEncoding::Utf8;
        return text;
    }
    // Windows-1252: Latin-1 with printable characters in 0x80..0x9F.
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString out;
    out.reserve(b.size());
    for (const char ch : b) {
        // Plain char may be signed, and a byte such as 0x92 would then be negative and miss the
        // range test. As unsigned it reads high[0x12], giving 0x2019, while 0xE9 lies outside the
        // table and stays 0xE9.
        const auto u = static_cast<unsigned char>(ch);
        out += (u >= 0x80 && u < 0xA0) ? QChar(high[u - 0x80]) : QChar(u);
    }
    if (found) *found = TextEncoding::Windows1252;
    return out;
}

QString ReadTextFile(const QString& path, TextEncoding* found) {
    QFile f(path);
    // On this failure found is left as the caller set it.
    if (!f.open(QIODevice::ReadOnly))
        throw CvError(Err::FileNotFound, QStringLiteral("The file %1 could not be read: %2")
                                             .arg(QDir::toNativeSeparators(path), f.errorString()));
    return DecodeText(f.readAll(), found);
}

}  // namespace corvane
