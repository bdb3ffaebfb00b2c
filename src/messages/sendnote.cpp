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
QString contentDigest(const TeamNote& note) {
    return QString::fromLatin1(
        QCryptographicHash::hash((note.Subject + QChar(0) + note.Note).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
}

NoteDelivery deliveryFor(qint16 teamNo, const TeamNote& note) {
    NoteDelivery d;
    d.database = DbConnection().databaseName();
    d.team = teamNo;
    d.note = note.NoteID;
    d.content = contentDigest(note);
    return d;
}

// The addresses the note already reached, from the file; empty when the
// file is missing, unreadable or about another note.
QSet<QString> readDelivered(const QString& dataFolder, const NoteDelivery& d) {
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

void writeDelivered(const QString& dataFolder, const NoteDelivery& d) {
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

void clearDelivered(const QString& dataFolder, const NoteDelivery& d) {
    if (!readDelivered(dataFolder, d).isEmpty()) QFile::remove(DeliveredFile(dataFolder));
}

// Every address the note goes to, those it already reached included.
qsizetype countAddresses(const TeamRecipients& recipients, const QSet<QString>& delivered) {
    QSet<QString> all = delivered;
    for (const QStringList& entry : recipients.entries)
        for (const QString& a : entry) all << a.toLower();
    return all.size();
}

// One batch per recipient entry, without the addresses that have the note
// already; an entry with nobody left sends none.
QList<PlannedBatch> planBatches(const TeamRecipients& recipients, const QSet<QString>& delivered) {
    const qint16 step = ProgressStep(static_cast<int>(recipients.entries.size()));
    QList<PlannedBatch> batches;
    for (int e = 0; e < recipients.entries.size(); ++e) {
        QStringList rest;
        for (const QString& a : recipients.entries[e])
            if (!delivered.contains(a.toLower())) rest << a;
        if (!rest.isEmpty()) batches.append({rest, e, (e + 1) * step});
    }
    return batches;
}

void noteNotSent(const QString& text, const SendHooks& hooks) {
    MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Email not Sent"), hooks.parent);
}

// What the batches of a send came to.
struct BatchesSent {
    bool all = true;
    QString failure;          // why a batch did not go, for the coach
    QSet<QString> delivered;  // lower case, those reached before included
};

// Sends the plan's batches one at a time, stopping at the first that does
// not go: with "Debug Email" the coach reads each exchange before the next
// batch starts. The log is written after each batch, and what has gone is
// kept at once, so both are there even when the program ends half-way.
BatchesSent sendBatches(const NoteSendPlan& plan, const QByteArray& wire, const QString& logPath,
                        const SendHooks& hooks) {
    const SmtpAccount account = CurrentMailAccount();
    const bool showExchange = App.MailDebug && hooks.showExchange;
    const auto stop = [&] { return hooks.stopRequested && hooks.stopRequested(); };
    NoteDelivery record = plan.sentBefore;
    BatchesSent r;
    r.delivered = record.sentTo;
    QString log;
    if (!r.delivered.isEmpty())
        log += QStringLiteral("Sent before to %1 addresses; this send goes to the others only.\n")
                   .arg(r.delivered.size());
    for (int b = 0; b < plan.batches.size() && r.all; ++b) {
        const PlannedBatch& batch = plan.batches[b];
        const BatchOutcome o =
            SendBatches(account, {MailBatch{plan.from, batch.recipients, wire}}, {}, stop).value(0);
        log += QStringLiteral("%1 Sending \"%2\" to %3 recipients through %4\n")
                   .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                        OneLine(plan.note->Subject))
                   .arg(batch.recipients.size())
                   .arg(account.server);
        log += o.transcript;
        if (o.accepted) {
            log += QStringLiteral("Sent.\n");
            for (const QString& a : batch.recipients) r.delivered << a.toLower();
            // A send again after the program ended half-way still skips them.
            if (b + 1 < plan.batches.size()) {
                record.sentTo = r.delivered;
                writeDelivered(plan.dataFolder, record);
            }
        } else {
            r.all = false;
            r.failure = o.reason.isEmpty() ? SendCancelledReason() : o.reason;
        }
        WriteFileWhole(logPath, ScrubSecrets(log, account.user, account.password).toUtf8());
        if (hooks.progress) hooks.progress(batch.progress);
        if (showExchange)
            hooks.showExchange(
                QStringLiteral("Batch %1 of %2: %3")
                    .arg(b + 1)
                    .arg(plan.batches.size())
                    .arg(o.accepted ? QStringLiteral("sent") : QStringLiteral("not sent")),
                ScrubSecrets(o.transcript, account.user, account.password));
    }
    return r;
}

// Asks about a send that did not reach everyone: why, who has the note
// already, and whether the coach wants to see the log.
void reportNotAllSent(const NoteSendPlan& plan, const BatchesSent& sent, const QString& logPath,
                      const SendHooks& hooks) {
    QString text = QStringLiteral("There was an error sending this message.\r") + sent.failure +
                   QLatin1Char('\r');
    if (sent.delivered.isEmpty()) {
        text += QStringLiteral("Nobody has received it.\r");
    } else {
        QStringList names(sent.delivered.begin(), sent.delivered.end());
        names.sort();
        text += QStringLiteral(
                    "It has already gone to %1 of the %2 addresses: %3.\rSend it again to send "
                    "it to the others only.\r")
                    .arg(sent.delivered.size())
                    .arg(countAddresses(plan.recipients, sent.delivered))
                    .arg(names.join(QStringLiteral(", ")));
    }
    text += QStringLiteral("Do you want to see the log file?");
    const MsgAnswer a = MsgBox(text, MsgIcon::Critical, MsgButtons::YesNo,
                               QStringLiteral("Error in Transmission"), hooks.parent);
    if (a == MsgAnswer::Yes && hooks.showLog) hooks.showLog(logPath);
}

// The note is stamped sent and what an earlier send kept goes.
void markSent(const NoteSendPlan& plan) {
    StampNoteSent(plan.team, plan.note->NoteID);
    clearDelivered(plan.dataFolder, plan.sentBefore);
}

// Carries out a plan that has a note and a sender: the body file and a
// fresh log, then the batches. True when the note reached everyone.
bool sendPlannedNote(const NoteSendPlan& plan, const SendHooks& hooks) {
    const QString body = QStringLiteral("\r\n") + plan.note->Note + QStringLiteral("\r\n");
    const QString logPath = SendLogFile(plan.dataFolder);
    WriteFileWhole(TeamEmailFile(plan.dataFolder), body.toUtf8());
    QFile::remove(logPath);
    if (plan.kind == NoteSendPlan::Kind::HadItBefore) {
        markSent(plan);
        if (hooks.finished) hooks.finished(true);
        return true;
    }
    if (plan.kind == NoteSendPlan::Kind::NobodyToReach) {
        if (hooks.finished) hooks.finished(false);
        noteNotSent(QStringLiteral("Nobody on the team has a usable e-mail address, so the "
                                   "message was not sent."),
                    hooks);
        return false;
    }
    MailMessage message;
    message.from = plan.from;  // the families go in the envelope only
    message.subject = plan.note->Subject;
    message.body = body;
    const BatchesSent sent = sendBatches(plan, ComposeMessage(message), logPath, hooks);
    if (hooks.finished) hooks.finished(sent.all);
    if (sent.all)
        markSent(plan);
    else
        reportNotAllSent(plan, sent, logPath, hooks);
    return sent.all;
}

// Carries out the plan; true when the note reached everyone.
bool carryOut(const NoteSendPlan& plan, const SendHooks& hooks) {
    switch (plan.kind) {
        case NoteSendPlan::Kind::NoPlayers:
            MsgBox(QStringLiteral("This team has no players yet, so there is nobody to send the "
                                  "message to."),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                   hooks.parent);
            return false;
        case NoteSendPlan::Kind::NoNote:
            return false;
        case NoteSendPlan::Kind::NoSender:
            noteNotSent(QStringLiteral("The message has no sender: enter the first coach's "
                                       "e-mail address in the team editor."),
                        hooks);
            return false;
        default:
            return sendPlannedNote(plan, hooks);
    }
}

}  // namespace

NoteSendPlan PlanNoteSend(qint16 teamNo, qint32 noteId) {
    using Kind = NoteSendPlan::Kind;
    NoteSendPlan plan;
    plan.team = teamNo;
    plan.recipients = GetEmailAddress(teamNo);
    if (!plan.recipients.hasPlayers) return plan;
    plan.from = SenderAddress(teamNo);
    plan.dataFolder = RequireDataFolder();
    plan.note = LoadTeamNote(teamNo, noteId);
    if (!plan.note) {
        plan.kind = Kind::NoNote;
    } else if (plan.from.isEmpty()) {
        plan.kind = Kind::NoSender;
    } else {
        // A send that stopped part way left the addresses that have the
        // note already: this one goes to the others only.
        plan.sentBefore = deliveryFor(teamNo, *plan.note);
        plan.sentBefore.sentTo = readDelivered(plan.dataFolder, plan.sentBefore);
        plan.batches = planBatches(plan.recipients, plan.sentBefore.sentTo);
        if (!plan.batches.isEmpty())
            plan.kind = Kind::Send;
        else
            plan.kind = plan.sentBefore.sentTo.isEmpty() ? Kind::NobodyToReach : Kind::HadItBefore;
    }
    return plan;
}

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
    Traced("SendMessage", TraceParams({{"lcNoteID", lcNoteID}}), [&] {
        if (!MailIsSetUp()) return ShowMailNotSetUp(hooks.parent);
        const NoteSendPlan plan = PlanNoteSend(openedFor.TeamNo, lcNoteID);
        sent = carryOut(plan, hooks);
        // Told after any question about the send, also when the note was gone.
        if (plan.kind != NoteSendPlan::Kind::NoPlayers && !plan.recipients.notFound.isEmpty())
            MsgBox(QStringLiteral("The following people do not have E-mail addresses\r") +
                       plan.recipients.notFound.join(QLatin1Char(',')),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                   hooks.parent);
    });
    return sent;
}

}  // namespace corvane
