#pragma once
// One player record as the coach edits it in the player editor: the texts
// and states of its controls on the three pages (player, mother, father), the
// position flags, the parents' "same address" rules, and loading, saving,
// numbering, listing, copying and deleting a team's players.
//
// Every function takes the team it works on, so a window that captured its
// team when it opened keeps working on it.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "foundation/clock.h"

namespace corvane {

// The five position boxes, in the order of the stored text.
inline constexpr int PositionCount = 5;
enum PositionIndex { FrontLine, HalfBack, FullBack, Sweeper, Goalie };
// "Front Line", "Half Back", "Full Back", "Sweeper", "Goalie".
QString PositionCaption(int index);

// One parent's page.
struct ParentData {
    QString lastName, firstName;
    bool sameAdd = false;  // "Address same as player"
    QString address, city, state, zip, phone, altPhone, email;
    bool operator==(const ParentData&) const = default;
};

struct PlayerRecord {
    QString playerNo;  // the hidden number label's text
    QString jerseyNo;  // the jersey box as typed
    QString lastName, firstName, nickname;
    QString address, city, state, zip;
    QDate birthDate;  // the picker's date
    QString phone, altPhone, email;
    std::array<bool, PositionCount> positions{};
    ParentData mom, dad;
    bool operator==(const PlayerRecord&) const = default;
};

// What the editor shows when it has been cleared: every box empty, the
// birth date today, no position and no same-address box ticked.
PlayerRecord ClearedPlayerRecord();

// --- Text forms -----------------------------------------------------------

// "1;0;0;0;1": one part per position box, "1" ticked, "0" not.
QString PositionListText(const std::array<bool, PositionCount>& positions);
// A box is ticked only when its part is exactly "1"; a missing part unticks it.
std::array<bool, PositionCount> ParsePositionList(const QString& text);

// A parent's address and phone as the save writes them: while the parent's
// "same address" box is ticked, the player's own (the zip as typed); else the
// parent's boxes.
ParentData StoredParent(const PlayerRecord& r, const ParentData& parent);
// Ticking a parent's "same address" box: the player's address, city, state,
// zip and phone copied into the parent's boxes.
void CopyPlayerAddress(const PlayerRecord& r, ParentData& parent);
// A changed last name carried to the parents: a parent whose last name is
// oldLastName or empty takes newLastName. Nothing when the names are equal
// (compared exactly, case included).
void CarryLastName(PlayerRecord& r, const QString& oldLastName, const QString& newLastName);

// --- Checks ---------------------------------------------------------------

// Why the record cannot be saved as it stands: a jersey number outside the
// 16-bit range, a player number that is not one, a birth date in the future,
// an e-mail address with a blank in it. The message, titled "Invalid Data";
// nullopt when the record can be saved.
std::optional<QString> PlayerRecordProblem(const PlayerRecord& r, const QDate& today = Today());
inline constexpr const char* InvalidDataTitle = "Invalid Data";

// --- Database -------------------------------------------------------------

// The record of player playerNo of team teamNo; nullopt when he has no row.
// Missing values read as empty text, unticked boxes and today's date.
std::optional<PlayerRecord> LoadPlayerRecord(qint16 teamNo, qint16 playerNo);

// A player of the editor's list: "Smith, John" and his number.
struct PlayerListEntry {
    QString text;
    qint16 playerNo = 0;
};
// The team's players sorted by last name.
QList<PlayerListEntry> PlayerListEntries(qint16 teamNo);

// Improvement item of the editor's list: its text, number and done state.
struct NoteItem {
    qint32 noteId = 0;
    QString note;
    bool checked = false;
};

// Writes the record into its Player row, every text on one line (SingleLine)
// and an empty zip code empty, adding the row (play time and
// amount paid 0) when there is none, then the done states of the items
// (matched by number) in one transaction. Raises when PlayerRecordProblem has
// a problem, or a text is longer than its column; nothing is written then.
// Answers the player number saved.
qint16 SavePlayerRecord(qint16 teamNo, const PlayerRecord& r, const QList<NoteItem>& items = {});

// The number for a new player of the team: one above every number the team
// still has rows for (players, statistics, line-ups, improvement items), so
// a new child never takes over another child's games; 1 for a new team.
// nullopt when no 16-bit number is left.
std::optional<qint16> NewPlayerNumber(qint16 teamNo);

// Removes the player's row and his improvement items of the team in one
// transaction. His games stay.
void DeletePlayer(qint16 teamNo, qint16 playerNo);

// --- Copying between teams ------------------------------------------------

// True when the team has no row of any kind for the number (player,
// statistics, line-up or improvement item), so a child may take it there.
bool PlayerNumberFree(qint16 teamNo, qint16 playerNo);

struct CopyTarget {
    QString caption;  // TeamCaption
    qint16 teamNo = 0;
};
// The teams the player of sourceTeam can be copied to: every other team that
// has no player of his name ("Last, First", exactly). Empty when he has no row.
QList<CopyTarget> CopyTargets(qint16 sourceTeam, qint16 playerNo);

// A player of another team that can be taken over: "Last, First", his
// team's name and season ("Hawks, Fall 2026"), and his team and number kept
// apart (numbers of 100 and above are themselves).
struct ImportCandidate {
    QString text;
    QString team;
    qint16 teamNo = 0;
    qint16 playerNo = 0;
};
// One entry per name of the other teams' players, from the highest team
// that has it, sorted by last and first name; names teamNo already has are
// left out.
QList<ImportCandidate> ImportCandidates(qint16 teamNo);

// Copies the stored row of (sourceTeam, playerNo) to destTeam under the
// number a new player of destTeam would get (NewPlayerNumber), with amount
// paid 0; answers that number. Nothing, and 0, when the source has no row.
// Raises, copying nothing, when destTeam has no number left. Traced as
// "CopyPlayer".
qint16 CopyPlayer(qint16 lcPlyrNo, qint16 SourceTeam, qint16 DestTeam);

// --- Improvement items ----------------------------------------------------

// The player's items in priority order.
QList<NoteItem> LoadNoteItems(qint16 teamNo, qint16 playerNo);
// Adds an item with the next number (the highest plus 1, or 1) and the given
// priority, its text on one line (SingleLine); answers its number. Without a
// priority the item goes after the others: one above the highest stored (no
// higher than a qint32 holds), 0 for his first. Raises for an over-long text.
qint32 AddNoteItem(qint16 teamNo, qint16 playerNo, const QString& note,
                   std::optional<qint32> priority = std::nullopt);
// Removes one item; nothing when it is not there.
void RemoveNoteItem(qint16 teamNo, qint16 playerNo, qint32 noteId);
// Rewrites the player's items from the list, numbered 0, 1, 2 in list order,
// in one transaction: a failure leaves the old items.
void UpdateNoteItems(qint16 teamNo, qint16 playerNo, const QList<NoteItem>& items);

}  // namespace corvane
