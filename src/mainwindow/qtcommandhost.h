#pragma once
// What the main window's commands open in this program: the team editor,
// the fee window, the options dialog, the about box, the update check, the
// close routine and the player count. Every other window a command names
// belongs to a part of the program that is not built yet; its commands stay
// disabled (IsAvailable answers false) and are never run.
#include <QPointer>
#include <functional>

#include "mainwindow/commandhost.h"

class QWidget;

namespace corvane {

class MainCommandHost : public CommandHost {
public:
    // window owns the dialogs opened; closeWindow is its close routine.
    MainCommandHost(QWidget* window, std::function<void()> closeWindow);

    bool IsAvailable(Effect effect) const override;

    void ShowTeamInfo() override;
    void ShowFees() override;
    void ShowOptions() override;
    void ShowAbout() override;
    void CheckUpdates() override;
    void CloseMainWindow() override;
    int CountPlayers() override;

    // Not part of this program yet: never called, as IsAvailable is false.
    void ShowPlayerInfo() override {}
    void ShowOpponents() override {}
    void ShowMonthSchedule() override {}
    void ShowDrillMaint() override {}
    void ShowTournament(qint16, qint16) override {}
    void ShowGameSetup() override {}
    void OpenGameNotes() override {}
    void ShowStatDialog() override {}
    void SendResults() override {}
    void ShowCaptains() override {}
    void ShowRoster() override {}
    void ShowNoteList() override {}
    void ScheduleNewGame() override {}
    void AddTournament() override {}
    void ModifyTournament() override {}
    void DeleteTournament() override {}
    void RescheduleGame() override {}
    void DeleteGame() override {}
    void RunPrintout(Effect, bool) override {}

private:
    QPointer<QWidget> window_;
    std::function<void()> closeWindow_;
};

}  // namespace corvane
