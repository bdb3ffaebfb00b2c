/*
 * Copies the program-wide App state into plain values. CurrentSelection takes the chosen numbers
 * and fills Team through CurrentTeamSettings, so both are read in one go. What the caller gets is
 * a snapshot: later changes to App do not reach it, and a fresh choice needs a fresh call.
 */
#include "mainwindow/currentselection.h"

#include "foundation/state.h"

namespace corvane {

TeamSettings CurrentTeamSettings() {
    TeamSettings t;
    t.TeamNo = App.CurrentTeamNo;
    t.NumberOfGames = App.TeamNumberOfGames;
    t.Periods = App.TeamPeriods;
    t.NumberOfPlayers = App.TeamNumberOfPlayers;
    t.TrackCaptain = App.TeamTrackCaptain;
    t.TournamentPlay = App.TeamTournamentPlay;
    t.StartDate = App.TeamStartDate;
    t.Website = App.TeamWebsite;
    t.HomePage = App.TeamHomePage;
    t.ManageFees = App.TeamManageFees;
    t.WinPoints = App.WinPoints;
    t.TiePoints = App.TiePoints;
    t.LossPoints = App.LossPoints;
    return t;
}

OpenedFor CurrentSelection() {
    OpenedFor o;
    o.TeamNo = App.CurrentTeamNo;
    o.GameNo = App.CurrentGameNo;
    o.PlayerNo = App.CurrentPlayerNo;
    o.OpponentNo = App.CurrentOpponentNo;
    o.TournamentNo = App.CurrentTournamentNo;
    o.TournamentRounds = App.CurrentTournamentRounds;
    o.Team = CurrentTeamSettings();
    return o;
}

}  // namespace corvane
