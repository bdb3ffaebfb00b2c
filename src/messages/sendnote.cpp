#include "messages/sendnote.h"

#include <QDateTime>
#include <QFile>

#include "foundation/dataaccess.h"
#include "foundation/prompts.h"
#include "foundation/savefile.h"
#include "foundation/trace.h"
#include "messages/mailmessage.h"
#include "messages/mailsettings.h"
#include "messages/notefiles.h"
#include "messages/recipients.h"
#include "messages/teamnotes.h"

namespace corvane {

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
            QList<MailBatch> batches;
            QList<int> entryOf;  // the recipient entry each batch sends
            for (int e = 0; e < recipients.entries.size(); ++e) {
                if (recipients.entries[e].isEmpty()) continue;
                batches.append({from, recipients.entries[e], wire});
                entryOf << e;
            }
            if (batches.isEmpty()) {
                MsgBox(QStringLiteral("Nobody on the team has a usable e-mail address, so the "
                                      "message was not sent."),
                       MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                       hooks.parent);
            } else {
                const SmtpAccount account = CurrentMailAccount();
                QString log;
                QString failure;
                const QList<BatchOutcome> outcomes =
                    SendBatches(account, batches, [&](int b, const BatchOutcome& o) {
                        log += QStringLiteral("%1 Sending \"%2\" to %3 recipients through %4\n")
                                   .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                        OneLine(note->Subject))
                                   .arg(batches[b].recipients.size())
                                   .arg(account.server);
                        log += o.transcript;
                        if (o.accepted)
                            log += QStringLiteral("Sent.\n");
                        else if (failure.isEmpty())
                            failure = o.reason;
                        // Written after each batch: the log is there even when
                        // the program ends half-way.
                        WriteFileWhole(logPath,
                                       ScrubSecrets(log, account.user, account.password).toUtf8());
                        if (hooks.progress) hooks.progress((entryOf[b] + 1) * step);
                    });
                bool all = outcomes.size() == batches.size();
                for (const BatchOutcome& o : outcomes) all = all && o.accepted;
                if (all) {
                    StampNoteSent(teamNo, note->NoteID);
                    sent = true;
                } else {
                    if (failure.isEmpty()) failure = QStringLiteral("The send was stopped.");
                    const MsgAnswer a =
                        MsgBox(QStringLiteral("There was an error sending this message.\r%1\r"
                                              "Do you want to see the log file?")
                                   .arg(failure),
                               MsgIcon::Critical, MsgButtons::YesNo,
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
