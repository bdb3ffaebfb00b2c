#include "game/statfields.h"

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"

namespace corvane::game {

namespace {
const QVariant& present(const QVariant& v, const char* field) {
    if (!v.isValid() || v.isNull())
        CV_RAISE(Err::InvalidUseOfNull,
                 QStringLiteral("Invalid use of Null (%1 has no value)").arg(QLatin1String(field)));
    return v;
}
}  // namespace

qint16 IntValue(const QVariant& stored, const char* field) {
    const QVariant& v = present(stored, field);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return ToInt16(d);
}

QString TextValue(const QVariant& v, const char* field) {
    return present(v, field).toString();
}

qint16 IntField(const QSqlQuery& q, const char* field) {
    return IntValue(q.value(QString::fromLatin1(field)), field);
}

QString TextField(const QSqlQuery& q, const char* field) {
    return TextValue(q.value(QString::fromLatin1(field)), field);
}

void AddTo(qint16& total, qint64 value) {
    const qint64 sum = qint64(total) + value;
    total = CheckedInt16(sum);
}

QString BlankZero(qint64 value) {
    return value == 0 ? QString() : QString::number(value);
}

qint16 GameNumber16(qint64 value) {
    return CheckedInt16(value);
}

}  // namespace corvane::game
