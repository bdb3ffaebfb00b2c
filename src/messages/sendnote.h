#pragma once
// E-mail of a team note to the whole team: every player's, parent's and
// coach's address, nine players to a batch, through the program's own SMTP
// sender; the note is stamped sent only when every batch was accepted.
#include <QString>
#include <functional>

#include "foundation/openedfor.h"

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
};

// Sends note lcNoteID of the team it is handed. Errors are reported under
// "SendMessage". Answers true when the note was sent to everyone it could
// reach and stamped.
bool SendMessage(const OpenedFor& openedFor, qint16 lcNoteID, const SendHooks& hooks = {});

// The step the bar moves by per batch: 100 / batches, halves to even.
qint16 ProgressStep(int batches);

// The first usable address of the team's first coach, else the mail user
// when that is an address; empty when there is none.
QString SenderAddress(qint16 teamNo);

}  // namespace corvane
