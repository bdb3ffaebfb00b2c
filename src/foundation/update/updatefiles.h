#pragma once
// The pieces of the update check that stand on their own: the version
// comparison, the signature check of a downloaded program, and the
// replacement of the shipped drills by a downloaded drill book.
#include <QByteArray>
#include <QString>

namespace corvane {

// True when the version text's first line ("2.1.0.7": major, minor, the file
// version's third number, revision) names a newer program than the running
// one. The third number is not compared. Throws CvError for a text that is
// not four whole numbers joined by ".".
bool IsNewerVersion(const QString& versionText, int major, int minor, int revision);

// True when sigFile holds a valid Ed25519 signature (64 bytes, detached) of
// file's whole content under publicKey (32 bytes). A missing or unreadable
// file, or a key of the wrong size, fails.
bool VerifyFileSignature(const QString& file, const QString& sigFile, const QByteArray& publicKey);

// Replaces the shipped drills (DrillID below 1000) of DrillBook and DrillData
// in the shared database with those of the drill book at bookPath, in one
// transaction; the coach's own drills (1000 and up) are never touched. The
// book is opened read-only and only the columns the program knows are
// copied. Returns the number of DrillBook rows added: the book's count less
// the earlier count (0 or negative when the book holds fewer). Throws
// CvError, leaving the database as it was, when the book cannot be read.
qint32 ReplaceShippedDrills(const QString& bookPath);

}  // namespace corvane
