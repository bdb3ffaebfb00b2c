#pragma once
// The game result e-mail: a short fixed-layout report of a game written into
// the results file, looked at and edited by the coach if he wishes, and sent
// to the team's results address with a copy to the first coach.
#include <QString>
#include <functional>

#include "foundation/openedfor.h"
#include "game/record.h"

class QWidget;

namespace corvane {

struct ResultsReport {
    QString gameDate;
    QString division;  // age division and sex, "U10B"
    QString team;      // club and team name
    QString coach;
    QString score;  // "3-1"
    QString opponent;
    QString opponentCoach;
};

// The report's fourteen lines, each ended by CR LF; every label is 26
// characters wide.
QString ResultsBody(const ResultsReport& report);

struct ResultsHooks {
    // The window the questions open over.
    QWidget* parent = nullptr;
    // Paints the game's block once it is scored (the main window's record
    // painter); empty where nothing shows it.
    RecordPainter paint;
    // Shows the results file in the text editor and returns when the coach
    // has closed it.
    std::function<void(const QString& path)> review;
    std::function<void(int)> progress;
    // As for a team note (sendnote.h): asked while the mail goes out, told
    // the end before the message about it, and with "Debug Email" shown the
    // exchange with the mail server.
    std::function<bool()> stopRequested;
    std::function<void(bool sent)> finished;
    std::function<void(const QString& title, const QString& exchange)> showExchange;
};

// Writes and sends the result of the game it is handed. Errors are reported
// under "SendResults". Answers true when the server accepted the message.
bool SendResults(const OpenedFor& openedFor, const ResultsHooks& hooks = {});

}  // namespace corvane
