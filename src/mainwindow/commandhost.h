#pragma once
// What the main window's commands need of the rest of the program: one method
// per window they open or procedure they run. The main window implements it
// (each method shows the window named, which then reads the current
// selection itself) and hands it to the command set. A command whose window
// is not part of the program yet stays disabled: IsAvailable answers false
// for its effect and the command never runs.
#include "mainwindow/commandtable.h"

namespace corvane {

class CommandHost {
public:
    virtual ~CommandHost() = default;

    // False while the window or procedure behind the effect does not exist.
    virtual bool IsAvailable(Effect effect) const = 0;

    virtual void ShowTeamInfo() = 0;       // TeamInfo, modal
    virtual void ShowPlayerInfo() = 0;     // PlayerInfo, modal
    virtual void ShowOpponents() = 0;      // frmOpponent, modal
    virtual void ShowMonthSchedule() = 0;  // frmMonthSchedule, modeless
    virtual void ShowDrillMaint() = 0;     // dlgDrillMaint, modal
    // Tournament, modeless; then BuildTourney(rounds) and FillTourney(teamNo).
    virtual void ShowTournament(qint16 rounds, qint16 teamNo) = 0;
    virtual void ShowGameSetup() = 0;    // GameSetup, modeless
    virtual void OpenGameNotes() = 0;    // OpenGameNotes
    virtual void ShowStatDialog() = 0;   // StatDialog, modal
    virtual void SendResults() = 0;      // SendResults
    virtual void ShowCaptains() = 0;     // frmCaptain, modal
    virtual void ShowRoster() = 0;       // dlgRoster, modal
    virtual void ShowFees() = 0;         // dlgMoney, modal
    virtual void ShowOptions() = 0;      // cfgDialog, modal
    virtual void ShowNoteList() = 0;     // frmNoteList, modeless
    virtual void ShowAbout() = 0;        // frmAbout, modal
    virtual void CheckUpdates() = 0;     // CheckUpdates, modal
    virtual void CloseMainWindow() = 0;  // Form_QueryUnload with Cancel 0, UnloadMode 0

    // The schedule and tournament commands, each the body of its handler.
    virtual void ScheduleNewGame() = 0;   // TeamSetSchedule_Click
    virtual void AddTournament() = 0;     // DataSetTournament_Click
    virtual void ModifyTournament() = 0;  // DataModTournament_Click
    virtual void DeleteTournament() = 0;  // DataDelTournament_Click
    virtual void RescheduleGame() = 0;    // TreeReschedGame_Click
    virtual void DeleteGame() = 0;        // TreeDelGame_Click

    // A printout (one of the Print... effects) as preview pages or printed.
    virtual void RunPrintout(Effect printout, bool preview) = 0;

    // CountPlayers: the number of players of the current team.
    virtual int CountPlayers() = 0;
};

}  // namespace corvane
