#pragma once
// E-mail of a team note to the whole team: every player's, parent's and
// coach's address, nine players to a batch, through the program's own SMTP
// sender; the note is stamped sent only when every batch was accepted.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "foundation/openedfor.h"
#include "messages/recipients.h"
#include "messages/teamnotes.h"

class QWidget;

namespace corvane {

struct SendHooks {
    // The window the questions open over.
    QWidget* parent = nullptr;
    // The progress bar's value after each batch (0..100, may pass 100 a
    // little as the step is a whole number).
    std::function<void(int)> progress;
    // Opens the send log for the coach to read (not waited for).
    std::function<void(const QString& path)> showLog;
    // Asked a few times a second while the mail goes out: true stops the
    // send (the coach cancelled it).
    std::function<bool()> stopRequested;
    // Told once the send has ended, before any message about it: whether
    // the note reached everyone.
    std::function<void(bool sent)> finished;
    // With "Debug Email" on: shows what passed between the program and the
    // mail server for one batch (no password, no login) and returns when the
    // coach has read it; the next batch starts only then.
    std::function<void(const QString& title, const QString& exchange)> showExchange;
};

// Sends note lcNoteID of the team it is handed. Errors are reported under
// "SendMessage". Answers true when the note was sent to everyone it could
// reach and stamped. When a send stops part way, the addresses whose batch
// the server accepted are named to the coach and kept in the data folder
// ("TeamEmail.sent", owner-only): the next send of the same note, unedited,
// goes to the others only, after a restart too.
bool SendMessage(const OpenedFor& openedFor, qint16 lcNoteID, const SendHooks& hooks = {});

// What a send of a note that stopped part way delivered: the database, the
// team, the note and a digest of its subject and text (an edited note is
// another message), and the addresses whose batch the server accepted.
struct NoteDelivery {
    QString database;
    qint16 team = 0;
    qint32 note = 0;
    QString content;
    QSet<QString> sentTo;  // lower case
};

// One batch of a send: the addresses of one recipient entry that do not
// have the note yet, in the entry's order.
struct PlannedBatch {
    QStringList recipients;
    int entry = 0;     // the recipient entry it sends
    int progress = 0;  // the bar's value once it is through: (entry + 1) x step
};

// What a send of a note is to do, worked out before anything is written or
// sent.
struct NoteSendPlan {
    enum class Kind {
        NoPlayers,      // the team has no players: nobody to write to
        NoNote,         // the note is not there (deleted meanwhile)
        NoSender,       // no usable sender address
        NobodyToReach,  // nobody on the team has a usable address
        HadItBefore,    // everyone on the team had it from a send that stopped part way
        Send,           // the batches go out
    };
    Kind kind = Kind::NoPlayers;
    qint16 team = 0;
    TeamRecipients recipients;
    QString from;
    QString dataFolder;  // empty for a team without players
    std::optional<TeamNote> note;
    // The addresses an earlier send of this note, unedited, reached;
    // sentTo is empty when there was none.
    NoteDelivery sentBefore;
    QList<PlannedBatch> batches;  // empty unless kind is Send
};

// Works out what sending note noteId of the team would do: its recipients,
// sender, the note, what went already and the batches. Reads only; throws
// CvError when the team has players and the data folder does not exist.
NoteSendPlan PlanNoteSend(qint16 teamNo, qint32 noteId);

// The step the bar moves by per batch: 100 / batches, halves to even.
qint16 ProgressStep(int batches);

// The addresses a note of the team already went to in a send that did not
// reach everyone (lower case, sorted); empty when there is none.
QStringList NoteDeliveredTo(qint16 teamNo, qint32 noteId);

// The first usable address of the team's first coach, else the mail user
// when that is an address; empty when there is none.
QString SenderAddress(qint16 teamNo);

}  // namespace corvane
