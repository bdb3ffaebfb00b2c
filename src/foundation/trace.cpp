/*
 * Keeps the shared CallStack of running procedures and turns it into a log entry and a message box
 * when one of them fails. TraceEnter pushes a record and TraceLeave takes it off again.
 * ReportException sorts a caught exception by type and passes its details to ReportError, which
 * stamps the records by name, logs the whole stack and then tells the user. The failing
 * procedure's record must therefore still be on the stack when the error is reported; Traced sees
 * to this by holding its guard outside the try block.
 */
#include "foundation/trace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include "foundation/prompts.h"
#include "foundation/reportederror.h"
#include "version.h"

namespace corvane {

namespace {

// Matches a part of the name in any case, so "NewPassword" and "dbPwd" both count as secret.
bool isSecretName(const QString& name) {
    const QString n = name.toLower();
    return n.contains(QLatin1String("password")) || n.contains(QLatin1String("passwd")) ||
           n.contains(QLatin1String("pwd"));
}

// A null value and an empty string both come out as empty text, so the log cannot tell them apart.
QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.metaType().id()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QDate:
            return QLocale::system().toString(v.toDate(), QLocale::ShortFormat);
        case QMetaType::QDateTime:
            return QLocale::system().toString(v.toDateTime(), QLocale::ShortFormat);
        default:
            return v.toString();
    }
}

const QString kSeparator = QStringLiteral("---------------------------");

// Appends lines to the error log, which is readable by the user alone. A log
// that cannot be written loses the entry; the program carries on.
void appendToLog(const QStringList& lines) {
    const QString path = ErrorLogFile();
    // Opening creates a missing file but not a missing folder, so the folder has to come first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // The permissions apply when this call creates the file; a log that exists keeps the ones it
    // has.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    QByteArray out;
    for (const QString& l : lines) out += l.toUtf8() + "\r\n";
    f.write(out);
}

QString stamp() {
    return QStringLiteral("Error logged: ") +
           QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

}  // namespace

TraceParamText TraceParams(std::initializer_list<TraceArg> args) {
    return TraceParamText(args);
}

QString TraceParamText::text() const {
    if (!args_) return text_;
    QStringList items;
    for (const TraceArg& a : *args_) {
        // Tested before the name: an output parameter contributes its name only. The arguments
        // lcTeamNo = 5 and lcPwd = "x" give "lcTeamNo:= 5 ;lcPwd:= *****".
        if (a.output)
            items << QStringLiteral(" Returning: ") + a.name;
        else if (isSecretName(a.name))
            items << a.name + QStringLiteral(":= *****");
        else
            items << a.name + QStringLiteral(":= ") + valueText(a.value);
    }
    return items.join(QStringLiteral(" ;"));
}

void TraceEnter(const QString& procName, const TraceParamText& params) {
    // Error and line number stay 0 until ReportError stamps them, so a 0 in the log marks a caller
    // that did not fail itself.
    CallStack.append(CallRecord{procName, 0, params, 0});
}

void TraceEnter(const QString& procName, const QString& params) {
    TraceEnter(procName, TraceParamText(params));
}

void TraceLeave(const QString& procName) {
    // With A, B, A on the stack, leaving A removes index 2 and keeps index 0. A name that is not
    // found changes nothing.
    for (qsizetype i = CallStack.size() - 1; i >= 0; --i) {
        if (CallStack[i].ProcName == procName) {
            CallStack.removeAt(i);
            return;
        }
    }
}

QString ErrorLogFile() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    return dir + QLatin1Char('/') + QLatin1String(version::Title) + QStringLiteral(".log");
}

void ReportError(const QString& procName, qint32 errNumber, qint16 lineNo,
                 const QString& description) {
    for (CallRecord& r : CallStack) {
        if (r.ProcName == procName) {
            r.ErrNumber = errNumber;
            r.LineNo = lineNo;
        }
    }
    QStringList lines{kSeparator, stamp()};
    for (const CallRecord& r : CallStack) {
        lines << r.ProcName + QStringLiteral(" Params(") + r.Params.text() +
                     QStringLiteral(") Error Number: ") + QString::number(r.ErrNumber) +
                     QStringLiteral(" Line No: ") + QString::number(r.LineNo);
    }
    lines << QStringLiteral("Description: ") + description << kSeparator;
    // Logged before any box opens, so the entry is already written while the user reads the
    // message.
    appendToLog(lines);

    // A change refused because of the database file (opened read-only, moved,
    // deleted or replaced) or a full disk is no fault of the program: the
    // coach gets the reason, not the call trace.
    const QString reasonTitle =
        errNumber == Err::ReadOnlyDatabase   ? QStringLiteral("Read-Only Database")
        : errNumber == Err::DatabaseGone     ? QStringLiteral("Database Not Found")
        : errNumber == Err::DatabaseReplaced ? QStringLiteral("Database Replaced")
        : errNumber == Err::DiskFull         ? QStringLiteral("Disk Full")
                                             : QString();
    // An empty title means none of the four special numbers matched, and the full error box
    // follows.
    if (!reasonTitle.isEmpty()) {
        prompts().message(reasonTitle, description, MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    // When Traced reports, the guards of inner calls have already left, so the last record is the
    // failing procedure's own. With an empty stack the box is filled from the arguments instead.
    const CallRecord newest = CallStack.isEmpty()
                                  ? CallRecord{procName, errNumber, TraceParamText(), lineNo}
                                  : CallStack.last();
    const QString text = QStringLiteral("Error No. ") + QString::number(newest.ErrNumber) +
                         QStringLiteral(" has occurred in ") + newest.ProcName +
                         QStringLiteral("\rat line number: ") + QString::number(newest.LineNo) +
                         QStringLiteral("\rwith the following parameters:") + newest.Params.text() +
                         QStringLiteral("\r\rThe error has the following meaning:\r") + description;
    prompts().message(QStringLiteral("Error"), text, MsgIcon::Critical, MsgButtons::Ok);
}

void LogMessage(const QString& text) {
    appendToLog({kSeparator, stamp(), text, kSeparator});
}

void ReportException(const QString& procName, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ReportedError&) {
        // Told once already.
    } catch (const CvError& e) {
        ReportError(procName, e.number(), static_cast<qint16>(e.line()), e.description());
    } catch (const std::exception& e) {
        ReportError(procName, Err::OperationFailed, 0, QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(procName, Err::OperationFailed, 0, QStringLiteral("Unknown error"));
    }
}

}  // namespace corvane
