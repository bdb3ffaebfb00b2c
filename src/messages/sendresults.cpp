/*
 * Builds the result report of one game, lets the coach edit it as a file and mails it as a single
 * batch. SendResults checks the mail setup, the score, the recipients and the sender before it
 * writes the file, so a send that cannot go leaves no new report behind. The message body is read
 * back from that file after the questions, which is how the coach's edits reach the mail.
 * SendBatches then blocks in a local event loop, and the hooks hear of progress and the end before
 * the closing message box opens.
 */
#include "messages/sendresults.h"

#include "foundation/database/dataaccess.h"
#include "foundation/prompts.h"
#include "foundation/savefile.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "game/gamefuncs.h"
#include "messages/mailmessage.h"
#include "messages/mailsettings.h"
#include "messages/notefiles.h"
#include "messages/recipients.h"
#include "messages/sendnote.h"
#include "messages/smtpsender.h"

namespace corvane {

namespace {
// Pads with spaces but does not cut: "Score:" has 6 characters and gets 20 spaces, so the values
// line up in a fixed-width font.
QString label(const char* text) {
    return QString::fromLatin1(text).leftJustified(26, QLatin1Char(' '));
}
}  // namespace

QString ResultsBody(const ResultsReport& r) {
    // The score is split at its first hyphen: for "3-1" the hyphen is at 1, left gives "3" for the
    // team and mid from 2 gives "1" for the opponent. SendResults lets no score without a hyphen
    // get this far.
    const qsizetype hyphen = r.score.indexOf(QLatin1Char('-'));
    const QStringList lines{
        QString(),
        QStringLiteral("Please respond to this E-mail to verify that you received this "
                       "information."),
        QString(),
        label("Game Date:") + r.gameDate,
        label("Division:") + r.division,
        label("Team:") + r.team,
        label("Coach:") + r.coach,
        label("Score:") + r.score.left(hyphen),
        label("Opposing Team:") + r.opponent,
        label("Opposing Coach:") + r.opponentCoach,
        label("Opposing Team score:") + r.score.mid(hyphen + 1),
        QString(),
        QStringLiteral("Thanks,"),
        r.coach,
    };
    // The join puts CR LF between the lines, and the last line gets its own.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool SendResults(const OpenedFor& sel, const ResultsHooks& hooks) {
    // Lives outside the traced block and stays false on every early return, so only an accepted
    // batch can make the answer true.
    bool sent = false;
    Traced("SendResults", QString(), [&] {
        if (!MailIsSetUp()) return ShowMailNotSetUp(hooks.parent);
        const std::optional<QVariantMap> team = ReadRow("Teams", {{"TeamNo", sel.TeamNo}});
        if (!team) return;
        // The score first: nothing is written for a game without one.
        const QString score = GetRecord(sel, sel.GameNo, hooks.paint).Scores.value(sel.GameNo);
        // The hyphen is what ResultsBody splits the score at, so its presence serves as the test
        // for a score.
        if (!score.contains(QLatin1Char('-'))) {
            MsgBox(QStringLiteral("This game has no score yet. Enter the game's statistics "
                                  "before sending its result."),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("No Score"), hooks.parent);
            return;
        }
        QStringList to;
        for (const QString& a : AddressesOf(team->value("EmailSendTo").toString()))
            if (UsableAddress(a)) to << a;
        if (to.isEmpty()) {
            MsgBox(QStringLiteral("The team has no usable address to send the game results to. "
                                  "Enter it in the team editor as \"Email address to Send Game "
                                  "Results\"."),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                   hooks.parent);
            return;
        }
        // The copy is optional: a first coach without a usable address leaves cc empty and the
        // send goes on.
        QStringList cc;
        for (const QString& a : AddressesOf(team->value("TeamCoach1Email").toString()))
            if (UsableAddress(a)) cc << a;
        const QString from = SenderAddress(sel.TeamNo);
        if (from.isEmpty()) {
            MsgBox(QStringLiteral("The results have no sender: enter the first coach's e-mail "
                                  "address in the team editor."),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Email not Sent"),
                   hooks.parent);
            return;
        }

        ResultsReport r;
        const QString club = team->value("ClubName").toString();
        const QString name = team->value("TeamName").toString();
        const QString division =
            team->value("AgeDivision").toString() + team->value("Sex").toString();
        r.gameDate =
            GetDBData("Schedule", {{"TeamNo", sel.TeamNo}, {"GameNo", sel.GameNo}}, "GameDate");
        r.division = division;
        r.team = club + QLatin1Char(' ') + name;
        r.coach = team->value("TeamCoach1").toString();
        r.score = score;
        // The opponent is looked up by the number in sel, not through the game's schedule row. The
        // caller must therefore hand over the opponent that belongs to GameNo.
        const Where opponent{{"TeamNo", sel.TeamNo}, {"OpponentNo", sel.OpponentNo}};
        r.opponent = GetDBData("Opponent", opponent, "OpponentName");
        r.opponentCoach = GetDBData("Opponent", opponent, "OpponentCoach");
        const QString path = ResultsFile();
        // Written before the first question, because the review hook is given only the path and
        // needs the finished report there.
        WriteFileWhole(path, ResultsBody(r).toUtf8());

        const MsgAnswer verify = MsgBox(
            QStringLiteral("Do you want to verify the Email message before sending it?"),
            MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("View Message"), hooks.parent);
        if (verify == MsgAnswer::Yes) {
            // This must not return before the editor is closed, or the text read back below would
            // lack the coach's changes. Any answer but Yes to the next question ends the send and
            // leaves the file in place.
            if (hooks.review) hooks.review(path);
            if (MsgBox(QStringLiteral("Is the message OK to send?"), MsgIcon::Question,
                       MsgButtons::YesNo, QStringLiteral("Confirm Send"),
                       hooks.parent) != MsgAnswer::Yes)
                return;
        }

        MailMessage m;
        m.from = from;
        m.to = to;
        m.cc = cc;
        m.subject = QStringLiteral("Results of ") + club + QLatin1Char(' ') + name +
                    QLatin1Char(' ') + division;
        m.body = ReadTextFile(path);  // what the coach saved in the editor
        // The envelope decides who is delivered to, while to and cc only fill the message's
        // headers. A coach who is also a results recipient, even in different letter case, is
        // added to the envelope just once but stays in the copy list.
        QStringList envelope = to;
        for (const QString& a : cc)
            if (!envelope.contains(a, Qt::CaseInsensitive)) envelope << a;
        if (hooks.progress) hooks.progress(0);
        // One copy of the account serves both the send and the scrubbing of its transcript, so
        // both use the same password.
        const SmtpAccount account = CurrentMailAccount();
        // With one batch there is at most one outcome, hence the use of first below. Progress
        // jumps from 0 to 100, and only on acceptance.
        const QList<BatchOutcome> outcomes = SendBatches(
            account, {{from, envelope, ComposeMessage(m)}},
            [&](int, const BatchOutcome& o) {
                if (o.accepted && hooks.progress) hooks.progress(100);
            },
            [&] { return hooks.stopRequested && hooks.stopRequested(); });
        sent = !outcomes.isEmpty() && outcomes.first().accepted;
        // Comes before the exchange and the message boxes, so a progress window can show the end
        // of the send while they are open.
        if (hooks.finished) hooks.finished(sent);
        if (App.MailDebug && hooks.showExchange && !outcomes.isEmpty())
            hooks.showExchange(
                sent ? QStringLiteral("Game results: sent")
                     : QStringLiteral("Game results: not sent"),
                ScrubSecrets(outcomes.first().transcript, account.user, account.password));
        if (sent)
            MsgBox(QStringLiteral("The game results were sent to %1.").arg(to.join(", ")),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Results Sent"),
                   hooks.parent);
        else
            MsgBox(QStringLiteral("The game results were not sent.\r%1")
                       .arg(outcomes.isEmpty() ? QString() : outcomes.first().reason),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error in Transmission"),
                   hooks.parent);
    });
    return sent;
}

}  // namespace corvane
