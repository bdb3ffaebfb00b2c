#include "messages/sendnote.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "foundation/database/dataaccess.h"
#include "foundation/prompts.h"
#include "foundation/savefile.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "messages/mailmessage.h"
#include "messages/mailsettings.h"
#include "messages/notefiles.h"
#include "messages/recipients.h"
#include "messages/teamnotes.h"

namespace corvane {

namespace {

// What a send that stopped part way delivered is kept in a small file in
// the data folder, so that a send again after a restart still goes to the
// others only. It names the database, the team, the note and a digest of
// the note's subject and text: an edited note, or another note, goes to
// everyone. The file holds the last such send; it goes when the note has
// reached everyone.
struct Delivery {
    QString database;
    qint16 team = 0;
    qint32 note = 0;
    QString content;
    QSet<QString> sentTo;  // lower case
};

QString contentDigest(const TeamNote& note) {
    return QString::fromLatin1(
        QCryptographicHash::hash((note.Subject + QChar(0) + note.Note).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
}

Delivery deliveryFor(qint16 teamNo, const TeamNote& note) {
    Delivery d;
    d.database = DbConnection().databaseName();
    d.team = teamNo;
    d.note = note.NoteID;
    d.content = contentDigest(note);
    return d;
}

// The addresses the note already reached, from the file; empty when the
// file is missing, unreadable or about another note.
QSet<QString> readDelivered(const QString& dataFolder, const Delivery& d) {
    QFile f(DeliveredFile(dataFolder));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QJsonObject o = QJsonDocument::fromJson(f.read(1 << 20)).object();
    if (o.value("database").toString() != d.database || o.value("team").toInt() != d.team ||
        o.value("note").toInt() != d.note || o.value("content").toString() != d.content)
        return {};
    QSet<QString> out;
    for (const QJsonValue v : o.value("sentTo").toArray())
        if (UsableAddress(v.toString())) out << v.toString().toLower();
    return out;
}

void writeDelivered(const QString& dataFolder, const Delivery& d) {
    QJsonArray sentTo;
    QStringList sorted(d.sentTo.begin(), d.sentTo.end());
    sorted.sort();
    for (const QString& a : sorted) sentTo.append(a);
    const QJsonObject o{{"database", d.database},
                        {"team", d.team},
                        {"note", d.note},
                        {"content", d.content},
                        {"sentTo", sentTo}};
    WriteFileWhole(DeliveredFile(dataFolder), QJsonDocument(o).toJson());
}

void clearDelivered(const QString& dataFolder, const Delivery& d) {
    if (!readDelivered(dataFolder, d).isEmpty()) QFile::remove(DeliveredFile(dataFolder));
}

// Every address the note goes to, those it already reached included.
qsizetype countAddresses(const TeamRecipients& recipients, const QSet<QString>& delivered) {
    QSet<QString> all = delivered;
    for (const QStringList& entry : recipients.entries)
        for (const QString& a : entry) all << a.toLower();
    return all.size();
}

}  // namespace

QStringList NoteDeliveredTo(qint16 teamNo, qint32 noteId) {
    const std::optional<TeamNote> note = LoadTeamNote(teamNo, noteId);
    if (!note || App.DataFolder.isEmpty()) return {};
    const QSet<QString> d = readDelivered(App.DataFolder, deliveryFor(teamNo, *note));
    QStringList out(d.begin(), d.end());
    out.sort();
    return out;
}

qint16 ProgressStep(int batches) {
    return batches <= 0 ? qint16(0) : ToInt16(100.0 / batches);
}

QString SenderAddress(qint16 teamNo) {
    for (const QString& a :
         AddressesOf(GetDBData("Teams", {{"TeamNo", teamNo}}, "TeamCoach1Email")))
        if (UsableAddress(a)) return a;
    const QString user = CurrentMailAccount().user;
    return UsableAddress(user) ? user : QString();
}

bool SendMessage(const OpenedFor& openedFor, qint16 lcNoteID, const SendHooks& hooks) {
    bool sent = false;
    const qint16 teamNo = openedFor.TeamNo;
    Traced("SendMessage", TraceParams({{"lcNoteID", lcNoteID}}), [&] {
        if (!MailIsSetUp()) return ShowMailNotSetUp(hooks.parent);
        const TeamRecipients recipients = GetEmailAddress(teamNo);
        if (!recipients.hasPlayers) {
            MsgBox(QStringLiteral("This team has no players yet, so there is nobody to send the "
                                  "message to."),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                   hooks.parent);
            return;
        }
        const qint16 step = ProgressStep(static_cast<int>(recipients.entries.size()));
        const QString from = SenderAddress(teamNo);
        const QString dataFolder = RequireDataFolder();
        const QString logPath = SendLogFile(dataFolder);

        const std::optional<TeamNote> note = LoadTeamNote(teamNo, lcNoteID);
        if (note && from.isEmpty()) {
            MsgBox(QStringLiteral("The message has no sender: enter the first coach's e-mail "
                                  "address in the team editor."),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                   hooks.parent);
        } else if (note) {
            const QString body = QStringLiteral("\r\n") + note->Note + QStringLiteral("\r\n");
            WriteFileWhole(TeamEmailFile(dataFolder), body.toUtf8());
            QFile::remove(logPath);

            MailMessage message;
            message.from = from;  // the families go in the envelope only
            message.subject = note->Subject;
            message.body = body;
            const QByteArray wire = ComposeMessage(message);
            // A send that stopped part way left the addresses that have the
            // note already: this one goes to the others only.
            Delivery record = deliveryFor(teamNo, *note);
            QSet<QString> delivered = readDelivered(dataFolder, record);
            const qsizetype before = delivered.size();
            QList<MailBatch> batches;
            QList<int> entryOf;  // the recipient entry each batch sends
            for (int e = 0; e < recipients.entries.size(); ++e) {
                QStringList rest;
                for (const QString& a : recipients.entries[e])
                    if (!delivered.contains(a.toLower())) rest << a;
                if (rest.isEmpty()) continue;
                batches.append({from, rest, wire});
                entryOf << e;
            }
            if (batches.isEmpty() && before > 0) {
                // Everyone still on the team had it from the earlier send.
                StampNoteSent(teamNo, note->NoteID);
                clearDelivered(dataFolder, record);
                sent = true;
                if (hooks.finished) hooks.finished(true);
            } else if (batches.isEmpty()) {
                if (hooks.finished) hooks.finished(false);
                MsgBox(QStringLiteral("Nobody on the team has a usable e-mail address, so the "
                                      "message was not sent."),
                       MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                       hooks.parent);
            } else {
                const SmtpAccount account = CurrentMailAccount();
                const bool showExchange = App.MailDebug && hooks.showExchange;
                QString log;
                if (before > 0)
                    log += QStringLiteral(
                               "Sent before to %1 addresses; this send goes to the "
                               "others only.\n")
                               .arg(before);
                QString failure;
                bool all = true;
                // One batch at a time: with "Debug Email" the coach reads each
                // exchange before the next batch starts.
                for (int b = 0; b < batches.size() && all; ++b) {
                    const QList<BatchOutcome> outcomes =
                        SendBatches(account, {batches[b]}, {},
                                    [&] { return hooks.stopRequested && hooks.stopRequested(); });
                    const BatchOutcome o = outcomes.value(0);
                    log += QStringLiteral("%1 Sending \"%2\" to %3 recipients through %4\n")
                               .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                    OneLine(note->Subject))
                               .arg(batches[b].recipients.size())
                               .arg(account.server);
                    log += o.transcript;
                    if (o.accepted) {
                        log += QStringLiteral("Sent.\n");
                        for (const QString& a : batches[b].recipients) delivered << a.toLower();
                        // Kept at once: a send again after the program ended
                        // half-way still skips them.
                        if (b + 1 < batches.size()) {
                            record.sentTo = delivered;
                            writeDelivered(dataFolder, record);
                        }
                    } else {
                        all = false;
                        failure = o.reason.isEmpty() ? SendCancelledReason() : o.reason;
                    }
                    // Written after each batch: the log is there even when
                    // the program ends half-way.
                    WriteFileWhole(logPath,
                                   ScrubSecrets(log, account.user, account.password).toUtf8());
                    if (hooks.progress) hooks.progress((entryOf[b] + 1) * step);
                    if (showExchange)
                        hooks.showExchange(
                            QStringLiteral("Batch %1 of %2: %3")
                                .arg(b + 1)
                                .arg(batches.size())
                                .arg(o.accepted ? QStringLiteral("sent")
                                                : QStringLiteral("not sent")),
                            ScrubSecrets(o.transcript, account.user, account.password));
                }
                if (hooks.finished) hooks.finished(all);
                if (all) {
                    StampNoteSent(teamNo, note->NoteID);
                    clearDelivered(dataFolder, record);
                    sent = true;
                } else {
                    QString text = QStringLiteral("There was an error sending this message.\r") +
                                   failure + QLatin1Char('\r');
                    if (delivered.isEmpty()) {
                        text += QStringLiteral("Nobody has received it.\r");
                    } else {
                        QStringList names(delivered.begin(), delivered.end());
                        names.sort();
                        text += QStringLiteral(
                                    "It has already gone to %1 of the %2 addresses: "
                                    "%3.\rSend it again to send it to the others "
                                    "only.\r")
                                    .arg(delivered.size())
                                    .arg(countAddresses(recipients, delivered))
                                    .arg(names.join(QStringLiteral(", ")));
                    }
                    text += QStringLiteral("Do you want to see the log file?");
                    const MsgAnswer a =
                        MsgBox(text, MsgIcon::Critical, MsgButtons::YesNo,
                               QStringLiteral("Error in Transmission"), hooks.parent);
                    if (a == MsgAnswer::Yes && hooks.showLog) hooks.showLog(logPath);
                }
            }
        }
        if (!recipients.notFound.isEmpty())
            MsgBox(QStringLiteral("The following people do not have E-mail addresses\r") +
                       recipients.notFound.join(QLatin1Char(',')),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                   hooks.parent);
    });
    return sent;
}

}  // namespace corvane
