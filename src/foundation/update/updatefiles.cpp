/*
 * Supplies three separate steps of an update: comparing a version text with the running version,
 * checking a file against its detached signature, and exchanging the shipped drills. The functions
 * share no state of their own; the copying of the drills is left to CopyDrillBook.
 */
#include "foundation/update/updatefiles.h"

#include <sodium.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/errors.h"
#include "foundation/database/schema.h"

namespace corvane {

bool IsNewerVersion(const QString& versionText, int major, int minor, int revision) {
    const QString firstLine = versionText.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QStringList parts = firstLine.split(QLatin1Char('.'));
    if (parts.size() != 4) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    int p[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        p[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    }
    if (p[0] != major) return p[0] > major;
    if (p[1] != minor) return p[1] > minor;
    return p[3] > revision;
}

bool VerifyFileSignature(const QString& file, const QString& sigFile, const QByteArray& publicKey) {
    // sodium_init() returns 1 when the library is already set up, so just a negative result is a
    // failure.
    if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    QFile f(file), s(sigFile);
    if (!f.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly)) return false;
    const QByteArray signature = s.read(crypto_sign_BYTES + 1);
    if (signature.size() != crypto_sign_BYTES) return false;
    const QByteArray content = f.readAll();
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(content.constData()),
               static_cast<unsigned long long>(content.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

qint32 ReplaceShippedDrills(const QString& bookPath) {
    QSqlQuery count = Exec(QStringLiteral("SELECT COUNT(*) FROM DrillBook WHERE DrillID < 1000"));
    const qint32 oldCount = count.next() ? count.value(0).toInt() : 0;
    // Lets go of the finished count query before the copy changes the same table.
    count = QSqlQuery();
    // The old count has to be taken before the copy replaces the rows: 120 before and 125 copied
    // give 5.
    return CopyDrillBook(bookPath, DbConnection(), DrillCopy::ShippedOnly) - oldCount;
}

}  // namespace corvane
