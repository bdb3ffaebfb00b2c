#pragma once
// TeamCaption, "Hawks (U10B-Fall 2003)", is the tree's own.
#include "foundation/database/storedrows.h"
#include "foundation/database/treekeys.h"
// One team record as the coach edits it, in the team editor and in the
// new-team wizard alike: the texts and states of the controls, the text forms
// stored in the Teams row (practice schedule, point values, sex code), the
// age presets, the required-field checks, and loading, saving, numbering,
// listing, copying and deleting teams.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <array>
#include <optional>

namespace corvane {

// Which presentation edits the record; their captions and checks differ.
enum class TeamForm { Editor, Wizard };

struct CoachData {
    QString name, phone, add, zip, mobile, email;
    bool operator==(const CoachData&) const = default;
};

struct PracticeDay {
    bool ticked = false;
    QTime start{18, 0};
    QTime end{19, 30};
    bool operator==(const PracticeDay&) const = default;
};

inline constexpr int PracticeDays = 5;  // Monday to Friday

struct TeamRecord {
    std::optional<qint16> teamNo;  // none while the team has no number yet
    QString league, teamName, clubName, webSite, homePage;
    bool tournamentPlay = false;
    bool manageFees = false;
    QString teamAmount;  // the fee box's text, in the currency format
    QString season;
    QDate startDate;
    QDate cutOff;
    QString ageDivision;
    QString sex;  // the sex frame's code: "B", "G", "C" or empty
    // The game data as the boxes hold it: a box may keep what is no number
    // until the checks or the save report it.
    QString minutes, periods, numberOfPlayers, minQtrReq;
    std::optional<int> trackCaptain;  // the captain frame's chosen option, 0 or 1; none if none
    std::optional<int> timeTrack;     // the time-tracking frame's chosen option
    QString jerseyColor, shortsColor, altColor;
    std::array<CoachData, 3> coaches;  // coach 1 (head coach) to 3
    std::array<PracticeDay, PracticeDays> practice;
    QString emailSendTo;
    std::array<QString, 3> points{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")};
    bool visible = false;
    bool operator==(const TeamRecord&) const = default;
};

// What an editor shows when it has been cleared: every box empty, no day
// ticked with the times 6:00 PM to 7:30 PM, cut-off and start today, the
// point boxes at 2, 1 and 0.
TeamRecord ClearedTeamRecord();
// What the new-team wizard starts from: as cleared, with the first captain
// and time-tracking options chosen, the start a week from today, listed.
TeamRecord NewTeamRecord();

// --- Text forms -----------------------------------------------------------

// A practice time as stored: "6:00:00 PM".
QString PracticeTimeText(const QTime& t);
// Reads "6:00:00 PM" or "6:00 PM"; nullopt for anything else.
std::optional<QTime> ParsePracticeTime(const QString& text);
// "0,0;1,6:00:00 PM-7:30:00 PM;0,0;0,0;0,0": one entry per weekday.
QString PracticeScheduleText(const std::array<PracticeDay, PracticeDays>& days);
// Days whose entry is not a ticked day with two readable times stay unticked
// from 6:00 PM to 7:30 PM.
std::array<PracticeDay, PracticeDays> ParsePracticeSchedule(const QString& text);

// "2;1;0": win, tie and loss.
QString PointValueText(const std::array<QString, 3>& points);

// U5 to U20.
QStringList AgeDivisionList();

struct AgePreset {
    QString periods, numberOfPlayers, minQtrReq, minutes;
    QDate cutOff;  // 1 August of (year - age - 1)
};
// The game data and cut-off for an age division such as "U10" chosen in
// currentYear; nullopt when the text after its first letter is not a number.
std::optional<AgePreset> AgePresetFor(const QString& ageDivision, int currentYear);

// The caption of the label of a control ("txtSeason" gives "Season:" in the
// editor and "Season/Session:" in the wizard). Array controls take their
// index: "txtCoach1", "txtPts0". The sex frame is "frmSex".
QString FieldCaption(TeamForm form, const QString& control);

// --- Checks ---------------------------------------------------------------

// The editor's required fields: the caption of the first empty one.
std::optional<QString> EditorMissingField(const TeamRecord& r);
// The full "Missing Data" text of the editor's check.
QString EditorMissingText(const QString& caption);

// The wizard's required fields of one page (0 to 5): the control of the
// first empty one ("TxtLeague", "frmSex", "txtCoachPhone1", "txtPts0"), and
// the message for it.
std::optional<QString> WizardPageMissingControl(int page, const TeamRecord& r);
std::optional<QString> WizardPageProblem(int page, const TeamRecord& r);
// The message for one missing control of the wizard.
QString WizardMissingText(const QString& control);
// Its second message when "Next >" is refused.
QString WizardPageIncompleteText(const QString& pageTitle);

// Periods and players on the field must fit what the line-up can show: 1 to
// 4 periods and 1 to 11 players; minutes per period are 1 to 60 and the
// points for a win, tie and loss 0 to 20, all whole numbers; the team fee,
// when one is typed, an amount of 0 or more. The message for the first that
// does not, titled "Invalid Data".
std::optional<QString> GameDataProblem(TeamForm form, const TeamRecord& r);
inline constexpr int MaxPeriods = 4;
inline constexpr int MaxPlayersOnField = 11;
inline constexpr int MaxMinutesPerPeriod = 60;
inline constexpr int MaxPointValue = 20;

// --- Stored settings ------------------------------------------------------

// A setting as the Teams row holds it, when it can be used: a whole number
// from least to most (StoredWholeNumber), or a date. Nothing for no value, a
// text, a fraction or a number outside the range.
std::optional<QDate> StoredDate(const QVariant& stored);

// --- Database -------------------------------------------------------------

// The record of team teamNo; raises when there is no such team. Missing
// values read as empty text (Minutes as "0"), unticked boxes and today's date.
TeamRecord LoadTeamRecord(qint16 teamNo);

// Writes the record into its Teams row, adding the row when there is none.
// Raises for a number field that is not a number, a text longer than its
// column or a record without a team number; nothing is written then.
void SaveTeamRecord(TeamForm form, const TeamRecord& r);

// Adds the record as a new team under the next free number, taken in the
// same transaction as the row is written; gives that number.
qint16 AddNewTeam(TeamForm form, TeamRecord r);

// The number for a new team: the highest TeamNo plus 1, or 1.
qint16 GenTeamNo();

struct TeamListEntry {
    QString caption;
    qint16 teamNo = 0;
};
// Every team in TeamName order.
QList<TeamListEntry> TeamListEntries();

// Adds a copy of team lcTeamNo's row numbered lcNewTeamNo; nothing when the
// source has no row. Traced: false, after the error is reported, when the
// copy failed.
bool CopyTeam(qint16 lcTeamNo, qint16 lcNewTeamNo);

// The question asked before a team is deleted, naming it and what goes with it.
QString DeleteTeamQuestion(const QString& caption);

// The thirteen tables that hold a team's rows, in the order they are emptied.
const QStringList& TeamOwnedTables();
// Removes the team's rows from all of them in one transaction (raising, with
// nothing removed, when any statement fails), then its per-game note files.
// Gives the note files that could not be removed (each also logged).
QStringList DeleteTeamRows(qint16 teamNo);

}  // namespace corvane
