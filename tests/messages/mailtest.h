#pragma once
// Shared ground of the mail tests: a team whose note goes to a real SMTP
// server on 127.0.0.1, and what the server and the program leave behind.
#include <QDir>
#include <QFile>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/openedfor.h"
#include "foundation/state.h"
#include "messages/mailsettings.h"
#include "smtpserver.h"
#include "testenv.h"

namespace corvane::test {

// Points the program's mail settings at the server, trusting its certificate.
inline void UseMailServer(const SmtpServer& server, const QString& password = SmtpServer::Password,
                          bool trustCertificate = true) {
    App.MailServer = server.address();
    App.MailUser = SmtpServer::User;
    App.MailPassword = password;
    CreateRegKey(QString::fromLatin1(DefaultSettingsKeyPath));
    SetRegSetting(QString::fromLatin1(DefaultSettingsKeyPath), SettingName::EmailCaFile,
                  trustCertificate ? server.certFile() : QString());
}

// A data folder of its own for each test.
inline QString FreshDataFolder() {
    static int n = 0;
    const QString dir = TestDir() + QStringLiteral("/data%1").arg(++n);
    QDir().mkpath(dir);
    App.DataFolder = dir;
    return dir;
}

inline qint32 LastNoteId();
inline qint32 AddNote(int teamNo, const QString& subject, const QString& text, bool isEmail = true,
                      const QDateTime& written = QDateTime(QDate(2026, 9, 1), QTime(18, 0)),
                      const QVariant& sent = QVariant()) {
    Fixture::row("TeamNotes", {{"TeamNo", teamNo},
                               {"Subject", subject},
                               {"Note", text},
                               {"DateWritten", ToDb(written)},
                               {"DateSent", sent.isValid() ? ToDb(sent) : QVariant()},
                               {"IsEmail", isEmail}});
    return LastNoteId();
}

inline qint32 LastNoteId() {
    QSqlQuery q = Exec("SELECT MAX(NoteID) FROM TeamNotes");
    return q.next() ? q.value(0).toInt() : 0;
}

inline QString DateSent(qint32 noteId) {
    return GetDBValue("TeamNotes", {{"NoteID", noteId}}, "DateSent").toString();
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace corvane::test

// What a window or command is handed for a team (and a game).
inline corvane::OpenedFor CurrentSelectionFor(int teamNo, int gameNo = 0, int opponentNo = 0) {
    corvane::OpenedFor o;
    o.TeamNo = static_cast<qint16>(teamNo);
    o.GameNo = static_cast<qint16>(gameNo);
    o.OpponentNo = static_cast<qint16>(opponentNo);
    o.Team.TeamNo = o.TeamNo;
    return o;
}
