#pragma once
// What a window was opened for. A window captures this when it opens and
// hands it to every model function it calls (play time, record, saves), so
// it keeps working on its own team, game, tournament or practice after the
// coach clicks elsewhere in the tree. Only the main window knows what is
// chosen now (MainWindow::selection).
#include <QDate>
#include <QString>

namespace corvane {

// The settings of one team, as LoadTeam reads them.
struct TeamSettings {
    qint16 TeamNo = 0;
    qint16 NumberOfGames = 0;
    qint16 Periods = 0;
    qint16 NumberOfPlayers = 0;  // players on the field
    qint16 TrackCaptain = 0;
    bool TournamentPlay = false;
    QDate StartDate;
    QString Website;
    QString HomePage;
    bool ManageFees = false;
    qint16 WinPoints = 0;
    qint16 TiePoints = 0;
    qint16 LossPoints = 0;
    QDate CutOff;  // players born before it are over the age limit
};

struct OpenedFor {
    qint16 TeamNo = 0;
    qint16 GameNo = 0;
    qint16 PlayerNo = 0;
    qint16 OpponentNo = 0;
    qint16 TournamentNo = 0;
    qint16 TournamentRounds = 0;
    qint16 PracticeNo = 0;
    TeamSettings Team;
};

}  // namespace corvane
