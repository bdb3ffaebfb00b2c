// Loading, saving, numbering, listing, copying and deleting player records,
// and the improvement items that belong to them.
#include "players/playerrecord.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QVariantMap>
#include <algorithm>
#include <limits>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/textvalues.h"
#include "foundation/trace.h"

namespace corvane {

namespace {

const QString kPlayer = QStringLiteral("Player");
const QString kNotes = QStringLiteral("PlayerNotes");

const QString kMom = QStringLiteral("Mom");
const QString kDad = QStringLiteral("Dad");

// The player's own boxes that are stored as typed.
const TextColumn<PlayerRecord> kPlayerColumns[] = {
    {"PlayerLastName", &PlayerRecord::lastName},
    {"PlayerFirstName", &PlayerRecord::firstName},
    {"Nickname", &PlayerRecord::nickname},
    {"Address", &PlayerRecord::address},
    {"City", &PlayerRecord::city},
    {"State", &PlayerRecord::state},
    {"ZipCode", &PlayerRecord::zip},
    {"PhoneNo", &PlayerRecord::phone},
    {"AltNo", &PlayerRecord::altPhone},
    {"Email", &PlayerRecord::email},
};
// A parent's boxes, after "Mom" or "Dad": those always the parent's own, and
// the address that is the player's while "same address" is ticked.
const TextColumn<ParentData> kParentColumns[] = {
    {"LastName", &ParentData::lastName},
    {"FirstName", &ParentData::firstName},
    {"AltPhone", &ParentData::altPhone},
    {"Email", &ParentData::email},
};
// Kept apart from the list above so that loading can skip these five when the address is shared.
// They are the same five fields that CopyPlayerAddress() copies; a field added to one belongs in
// the other. The parents' zip column ends in "Zip", while the player's is "ZipCode".
const TextColumn<ParentData> kParentAddressColumns[] = {
    {"Address", &ParentData::address}, {"City", &ParentData::city},   {"State", &ParentData::state},
    {"Zip", &ParentData::zip},         {"Phone", &ParentData::phone},
};

// The tables whose rows tie a player number to a child on a team.
const QStringList& NumberTables() {
    // DeletePlayer() leaves the rows in GameStat and GameSetup, so a number can still be in use
    // after its Player row is gone. A check for a free number therefore has to look in all four
    // tables.
    static const QStringList tables{"Player", "GameStat", "GameSetup", "PlayerNotes"};
    return tables;
}

// The keys of the map must be column names of the table, because each value is checked against the
// column of the same name.
void CheckWidths(const QString& table, const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        CheckFits(table, it.key(), it.value());
}

// "Last, First"; a missing part is empty text.
QString ListText(const QVariant& last, const QVariant& first) {
    // This text is also the key by which children are compared across teams, so both sides of a
    // comparison must be built here. "Smith" with no first name gives "Smith, ".
    return NullToText(last) + QStringLiteral(", ") + NullToText(first);
}

// The value is read at full width and then range-checked. A plain cast would turn 40000 into
// -25536 and point at a different player or team.
qint16 NumberFromRow(const QVariant& v) {
    return CheckedInt16(v.toLongLong());
}

}  // namespace

// The order of the captions gives meaning to the stored position list, so moving one would relabel
// the positions of players already saved. An index outside the list gives an empty text.
QString PositionCaption(int index) {
    static const char* captions[PositionCount] = {"Front Line", "Half Back", "Full Back", "Sweeper",
                                                  "Goalie"};
    return index >= 0 && index < PositionCount ? QLatin1String(captions[index]) : QString();
}

// Today stands in for a birth date not yet known: the date box needs a valid date, and
// PlayerRecordProblem() refuses only dates after today.
PlayerRecord ClearedPlayerRecord() {
    PlayerRecord r;
    r.birthDate = Today();
    return r;
}

// Writes one digit per position in index order, with none left out. Half Back and Goalie together
// give "0;1;0;0;1".
QString PositionListText(const std::array<bool, PositionCount>& positions) {
    QStringList parts;
    for (bool p : positions) parts << (p ? QStringLiteral("1") : QStringLiteral("0"));
    return parts.join(QLatin1Char(';'));
}

// Reads back what PositionListText() writes and tolerates other lengths: missing parts count as
// not ticked, and surplus parts are ignored. Only an exact "1" ticks a position, so "0;1" gives
// Half Back alone and an empty text gives none.
std::array<bool, PositionCount> ParsePositionList(const QString& text) {
    std::array<bool, PositionCount> out{};
    const QStringList parts = text.split(QLatin1Char(';'));
    for (int i = 0; i < PositionCount && i < parts.size(); ++i)
        out[i] = parts[i] == QLatin1String("1");
    return out;
}

// The alternate phone and the e-mail are left out on purpose of the shared set: they stay the
// parent's own even when the address is the same.
void CopyPlayerAddress(const PlayerRecord& r, ParentData& parent) {
    parent.address = r.address;
    parent.city = r.city;
    parent.state = r.state;
    parent.zip = r.zip;
    parent.phone = r.phone;
}

// Works on a copy, so the record being saved is not changed. Taking the player's address at this
// moment means that a new address for the player also reaches a parent who shares it.
ParentData StoredParent(const PlayerRecord& r, const ParentData& parent) {
    ParentData p = parent;
    if (p.sameAdd) CopyPlayerAddress(r, p);
    return p;
}

// A parent follows the player if the parent had the old name or none. From "Smith" to "Jones", a
// mother "Smith" or a blank one becomes "Jones", while a father "Miller" stays. The comparison is
// exact, including upper and lower case. The early return matters for blank parents: without it,
// merely passing through an unchanged last name box would fill them in.
void CarryLastName(PlayerRecord& r, const QString& oldLastName, const QString& newLastName) {
    if (newLastName == oldLastName) return;
    for (ParentData* p : {&r.mom, &r.dad})
        if (p->lastName == oldLastName || p->lastName.isEmpty()) p->lastName = newLastName;
}

// Returns the message for the first problem found, in the order player number, jersey number,
// birth date, e-mails; no value means that the record may be saved. SavePlayerRecord() runs the
// same check, so a caller can use it beforehand to show the message itself.
std::optional<QString> PlayerRecordProblem(const PlayerRecord& r, const QDate& today) {
    if (!TextToInt16(r.playerNo))
        return QStringLiteral(
            "No player is chosen. Choose a player in the list, or add one "
            "with Player > Add Player, before you save.");
    // The conversion is made only to see whether it raises; its result is dropped.
    // SavePlayerRecord() converts the same text again when it fills the row.
    try {
        NullToInt(r.jerseyNo);
    } catch (const CvError&) {
        return QStringLiteral(
                   "The jersey number %1 is out of range. Enter a whole number up "
                   "to 32767.")
            .arg(r.jerseyNo.trimmed());
    }
    // An invalid date is let through, and so is today's, which is what a cleared record starts
    // with.
    if (r.birthDate.isValid() && r.birthDate > today)
        return QStringLiteral(
                   "The birth date %1 lies in the future. Enter the player's birth "
                   "date.")
            .arg(QLocale::system().toString(r.birthDate, QLocale::ShortFormat));
    // Matches tabs and line breaks as well as spaces. The address is trimmed before the test
    // because saving trims it too: " ab " passes, "a b" is refused.
    const QRegularExpression blank(QStringLiteral("\\s"));
    const std::pair<QString, QString> mails[] = {{QStringLiteral("player's"), r.email},
                                                 {QStringLiteral("mother's"), r.mom.email},
                                                 {QStringLiteral("father's"), r.dad.email}};
    for (const auto& [whose, mail] : mails)
        if (mail.trimmed().contains(blank))
            return QStringLiteral(
                       "The %1 e-mail address \"%2\" contains a blank. An e-mail "
                       "address has no blanks; correct it and save again.")
                .arg(whose, mail.trimmed());
    return std::nullopt;
}

// Returns no value when the team has no such player. The record starts from the cleared one, so a
// column without a usable value leaves a sensible default behind.
std::optional<PlayerRecord> LoadPlayerRecord(qint16 teamNo, qint16 playerNo) {
    const std::optional<QVariantMap> row =
        ReadRow(kPlayer, {{"TeamNo", teamNo}, {"PlayerNo", playerNo}});
    if (!row) return std::nullopt;
    auto value = [&](const QString& field) { return RowValue(kPlayer, *row, field); };

    PlayerRecord r = ClearedPlayerRecord();
    r.playerNo = QString::number(playerNo);
    const QVariant jersey = value("JerseyNo");
    // A missing number must be told apart before the conversion, which would turn NULL into 0 and
    // show it as a jersey number.
    r.jerseyNo = jersey.isNull() ? QString() : QString::number(jersey.toLongLong());
    ReadTextColumns(kPlayer, *row, QString(), kPlayerColumns, r);
    // Older files hold "0" for a zip code never entered.
    if (r.zip == QLatin1String("0")) r.zip.clear();
    const QDate born = value("BirthDate").toDate();
    // A missing or unreadable date keeps today's from ClearedPlayerRecord(), so the record always
    // leaves here with a valid one.
    if (born.isValid()) r.birthDate = born;
    r.positions = ParsePositionList(NullToText(value("Position")));
    // The pairs hold pointers into r, so the loop fills r.mom and r.dad directly. It has to come
    // after the player's own columns and the clearing of the zip code, because CopyPlayerAddress()
    // takes them from r; run earlier, it would hand a sharing parent empty texts or the old "0".
    for (auto [p, who] : {std::pair{&r.mom, kMom}, std::pair{&r.dad, kDad}}) {
        ReadTextColumns(kPlayer, *row, who, kParentColumns, *p);
        p->sameAdd = value(who + "SameAdd").toBool();
        // A parent at the player's address shows the player's, whatever is stored.
        if (p->sameAdd)
            CopyPlayerAddress(r, *p);
        else
            ReadTextColumns(kPlayer, *row, who, kParentAddressColumns, *p);
    }
    return r;
}

// Sorted by last name only. Players with the same last name follow in row order, so a Zoe stored
// before an Adam is listed first.
QList<PlayerListEntry> PlayerListEntries(qint16 teamNo) {
    QList<PlayerListEntry> out;
    QSqlQuery q =
        Exec(QStringLiteral("SELECT [PlayerNo], [PlayerLastName], [PlayerFirstName] "
                            "FROM [Player] WHERE [TeamNo] = ? ORDER BY ") +
                 NameOrder(QStringLiteral("[PlayerLastName]")) + QStringLiteral(", rowid"),
             {teamNo});
    while (q.next()) out.append({ListText(q.value(1), q.value(2)), NumberFromRow(q.value(0))});
    return out;
}

// Validates, builds the complete row in memory, then writes it together with the ticks of the
// items. Only the Checked value of an item is saved here; note texts and their order go through
// UpdateNoteItems(). A failed check raises before the transaction is opened, so nothing has been
// written at that point.
qint16 SavePlayerRecord(qint16 teamNo, const PlayerRecord& r, const QList<NoteItem>& items) {
    if (const auto problem = PlayerRecordProblem(r)) CV_RAISE(Err::Overflow, *problem);
    // The dereference relies on the check above, which refuses a record whose number does not
    // convert.
    const qint16 playerNo = *TextToInt16(r.playerNo);

    QVariantMap v;
    v["TeamNo"] = teamNo;
    v["JerseyNo"] = static_cast<int>(NullToInt(r.jerseyNo));
    // The zip as typed: an empty box stays empty, as "0" would print as a zip code.
    WriteTextColumns(QString(), kPlayerColumns, r, v);
    v["BirthDate"] = ToDb(r.birthDate);
    v["Position"] = PositionListText(r.positions);
    // StoredParent() decides which address is written, so the columns of a sharing parent hold a
    // full copy of the player's address and not blanks.
    for (auto [given, who] : {std::pair{&r.mom, kMom}, std::pair{&r.dad, kDad}}) {
        const ParentData p = StoredParent(r, *given);
        WriteTextColumns(who, kParentColumns, p, v);
        WriteTextColumns(who, kParentAddressColumns, p, v);
        v[who + "SameAdd"] = p.sameAdd ? 1 : 0;
    }
    // E-mail addresses are stored without the blanks around them.
    for (const char* mail : {"Email", "MomEmail", "DadEmail"})
        v[mail] = v[mail].toString().trimmed();
    // Every box of the player is a single line: line breaks pasted into one
    // (a name copied with its CR LF) are not stored.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.value().metaType().id() == QMetaType::QString)
            it.value() = SingleLine(it.value().toString());
    // Has to follow the trimming and the joining of lines: the widths are measured on the texts as
    // they will be stored, and blanks that are dropped anyway cannot cause a refusal.
    CheckWidths(kPlayer, v);

    Transaction t;
    // Play time and the amount paid are kept by the statistics and the fees;
    // a new player starts from none.
    SaveFields(kPlayer, {{"TeamNo", teamNo}, {"PlayerNo", playerNo}}, v,
               {{"PlayTime", 0}, {"AmountPaid", 0.0}});
    // Items are matched by NoteID within the player. An id that no longer has a row updates
    // nothing and is not an error.
    for (const NoteItem& item : items)
        Exec(QStringLiteral("UPDATE [PlayerNotes] SET [Checked] = ? WHERE [TeamNo] = ? AND "
                            "[PlayerNo] = ? AND [NoteID] = ?"),
             {item.checked ? 1 : 0, teamNo, playerNo, item.noteId});
    t.commit();
    return playerNo;
}

// One more than the highest number found in any of the tables; gaps are not filled. If the highest
// in Player is 7 but GameStat still holds 12 from a deleted child, the answer is 13. A team
// without any rows starts at 1.
std::optional<qint16> NewPlayerNumber(qint16 teamNo) {
    qint64 highest = 0;
    for (const QString& table : NumberTables()) {
        QSqlQuery q =
            Exec(QStringLiteral("SELECT MAX([PlayerNo]) FROM [%1] WHERE [TeamNo] = ?").arg(table),
                 {teamNo});
        if (q.next() && !q.value(0).isNull()) highest = std::max(highest, q.value(0).toLongLong());
    }
    // The sum is made in 64 bits, so it cannot wrap before it is compared with the largest 16-bit
    // number. At 32767 there is no answer, even if lower numbers are unused.
    if (highest + 1 > 32767) return std::nullopt;
    return static_cast<qint16>(highest + 1);
}

// Removes the player and his improvement items together. Rows in the game tables stay, and
// NumberTables() makes them keep the number reserved.
void DeletePlayer(qint16 teamNo, qint16 playerNo) {
    Transaction t;
    Exec(QStringLiteral("DELETE FROM [Player] WHERE [TeamNo] = ? AND [PlayerNo] = ?"),
         {teamNo, playerNo});
    Exec(QStringLiteral("DELETE FROM [PlayerNotes] WHERE [TeamNo] = ? AND [PlayerNo] = ?"),
         {teamNo, playerNo});
    t.commit();
}

// Free means unused in all of the number tables, not just in Player: the number of a deleted child
// with game rows still counts as taken.
bool PlayerNumberFree(qint16 teamNo, qint16 playerNo) {
    for (const QString& table : NumberTables()) {
        QSqlQuery q =
            Exec(QStringLiteral("SELECT 1 FROM [%1] WHERE [TeamNo] = ? AND [PlayerNo] = ? LIMIT 1")
                     .arg(table),
                 {teamNo, playerNo});
        if (q.next()) return false;
    }
    return true;
}

namespace {
// The names ("Last, First", as stored) of a team's players.
QSet<QString> NamesOnTeam(qint16 teamNo) {
    // Names are kept exactly as stored, so a different spelling or case counts as another child.
    // Two players with the same name make one entry.
    QSet<QString> names;
    QSqlQuery q =
        Exec(QStringLiteral(
                 "SELECT [PlayerLastName], [PlayerFirstName] FROM [Player] WHERE [TeamNo] = ?"),
             {teamNo});
    while (q.next()) names.insert(ListText(q.value(0), q.value(1)));
    return names;
}
}  // namespace

// Lists the teams that have no child of the same name yet, as the name is what identifies a child
// across teams. The team he is on is left out, and a player who does not exist gives an empty
// list.
QList<CopyTarget> CopyTargets(qint16 sourceTeam, qint16 playerNo) {
    QSqlQuery who = Exec(QStringLiteral("SELECT [PlayerLastName], [PlayerFirstName] FROM [Player] "
                                        "WHERE [TeamNo] = ? AND [PlayerNo] = ? ORDER BY rowid "
                                        "LIMIT 1"),
                         {sourceTeam, playerNo});
    if (!who.next()) return {};
    const QString name = ListText(who.value(0), who.value(1));
    QList<CopyTarget> out;
    QSqlQuery q =
        Exec(QStringLiteral("SELECT [TeamNo], [TeamName], [AgeDivision], [Sex], "
                            "[Season] FROM [Teams] ORDER BY rowid"));
    while (q.next()) {
        const qint16 teamNo = NumberFromRow(q.value(0));
        if (teamNo == sourceTeam || NamesOnTeam(teamNo).contains(name)) continue;
        out.append({TeamCaption(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString()),
                    teamNo});
    }
    return out;
}

// Offers the children of other teams whose names are not on this team. A child found on teams 4
// and 9 is offered from team 9, because the higher team number sorts first and a following row
// with the same name is passed over.
QList<ImportCandidate> ImportCandidates(qint16 teamNo) {
    const QSet<QString> here = NamesOnTeam(teamNo);
    QList<ImportCandidate> out;
    // The left join keeps players whose team has no row in Teams; their team text stays empty. The
    // sort by both names brings equal names next to each other, which the comparison with the
    // previous name in the loop depends on.
    QSqlQuery q = Exec(QStringLiteral("SELECT [Player].[TeamNo], [PlayerNo], [PlayerLastName], "
                                      "[PlayerFirstName], [Teams].[TeamName], [Teams].[Season] "
                                      "FROM [Player] LEFT JOIN [Teams] ON [Teams].[TeamNo] = "
                                      "[Player].[TeamNo] WHERE [Player].[TeamNo] <> ? ORDER BY ") +
                           NameOrder(QStringLiteral("[PlayerLastName]")) + QStringLiteral(", ") +
                           NameOrder(QStringLiteral("[PlayerFirstName]")) +
                           QStringLiteral(", [Player].[TeamNo] DESC"),
                       {teamNo});
    QString lastName;
    while (q.next()) {
        const QString name = ListText(q.value(2), q.value(3));
        // The starting value of lastName cannot match by accident: a name from ListText() contains
        // at least the comma.
        if (name == lastName || here.contains(name)) continue;
        QStringList team;
        // Columns 4 and 5 are the team name and the season. An empty one is dropped along with its
        // comma.
        for (int i : {4, 5})
            if (const QString t = NullToText(q.value(i)).trimmed(); !t.isEmpty()) team << t;
        out.append({name, team.join(QStringLiteral(", ")), NumberFromRow(q.value(0)),
                    NumberFromRow(q.value(1))});
        lastName = name;
    }
    return out;
}

// Copies the Player row only; improvement items and game rows stay with the source team. Returns
// the number given in the new team, or 0 when the source player does not exist, which cannot be
// confused with a real result as new numbers start at 1.
qint16 CopyPlayer(qint16 lcPlyrNo, qint16 SourceTeam, qint16 DestTeam) {
    TraceGuard trace(
        QStringLiteral("CopyPlayer"),
        TraceParams({{"lcPlyrNo", lcPlyrNo}, {"SourceTeam", SourceTeam}, {"DestTeam", DestTeam}}));
    Transaction t;
    QSqlQuery found = Exec(QStringLiteral("SELECT 1 FROM [Player] WHERE [TeamNo] = ? AND "
                                          "[PlayerNo] = ? LIMIT 1"),
                           {SourceTeam, lcPlyrNo});
    if (!found.next()) return 0;
    // The child takes the next number of the team copied to, as a new player
    // there would: its own number may belong to another child or his games.
    const std::optional<qint16> number = NewPlayerNumber(DestTeam);
    if (!number)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("The team copied to has no free player number left: the "
                                "highest, 32767, is taken."));
    // Two lists in step, the columns to fill and where each value comes from. They are built from
    // the table definition, so a column added there is copied without a change here. The team and
    // player numbers become placeholders, and the amount paid starts again at 0.
    QStringList cols, source;
    for (const ColumnDef& c : FindTable(kPlayer)->columns) {
        const QString name = QStringLiteral("[%1]").arg(QLatin1String(c.name));
        cols << name;
        const QLatin1String n(c.name);
        source << (n == QLatin1String("TeamNo") || n == QLatin1String("PlayerNo")
                       ? QStringLiteral("?")
                   : n == QLatin1String("AmountPaid") ? QStringLiteral("0")
                                                      : name);
    }
    // The values are bound by position, so this second pass follows the same column order as the
    // placeholders, and the two for the WHERE clause come last. Copying player 5 of team 2 to team
    // 3, where 8 is the next number, binds 3, 8, 2, 5 if TeamNo is defined before PlayerNo.
    QVariantList values;
    for (const ColumnDef& c : FindTable(kPlayer)->columns) {
        const QLatin1String n(c.name);
        if (n == QLatin1String("TeamNo")) values << DestTeam;
        if (n == QLatin1String("PlayerNo")) values << *number;
    }
    values << SourceTeam << lcPlyrNo;
    // One statement: the whole row is added or nothing.
    Exec(QStringLiteral("INSERT INTO [Player] (%1) SELECT %2 FROM [Player] WHERE [TeamNo] = ? "
                        "AND [PlayerNo] = ? ORDER BY rowid LIMIT 1")
             .arg(cols.join(", "), source.join(", ")),
         values);
    t.commit();
    return *number;
}

// Items of equal priority keep the order in which their rows lie, so the list does not shift
// between loads. A NULL in Checked reads as not ticked.
QList<NoteItem> LoadNoteItems(qint16 teamNo, qint16 playerNo) {
    QList<NoteItem> out;
    QSqlQuery q = Exec(QStringLiteral("SELECT [NoteID], [Note], [Checked] FROM [PlayerNotes] "
                                      "WHERE [TeamNo] = ? AND [PlayerNo] = ? "
                                      "ORDER BY [Priority] ASC, rowid"),
                       {teamNo, playerNo});
    while (q.next())
        out.append({static_cast<qint32>(q.value(0).toLongLong()), NullToText(q.value(1)),
                    q.value(2).toLongLong() != 0});
    return out;
}

// Adds an unticked item and returns its id. A priority given by the caller is stored as it is,
// even if another item has it already; without one the item goes to the end of the list.
qint32 AddNoteItem(qint16 teamNo, qint16 playerNo, const QString& text,
                   std::optional<qint32> priority) {
    const QString note = SingleLine(text);
    CheckFits(kNotes, QStringLiteral("Note"), note);
    // A MAX query answers with one row even when there are no items, with NULL in both columns,
    // hence the null tests below. The first item gets id 1 and priority 0. With highest id 5 and
    // highest priority 2, the next gets 6 and 3.
    QSqlQuery q = Exec(QStringLiteral("SELECT MAX([NoteID]), MAX([Priority]) FROM [PlayerNotes] "
                                      "WHERE [TeamNo] = ? AND [PlayerNo] = ?"),
                       {teamNo, playerNo});
    const bool row = q.next();
    const qint32 id =
        row && !q.value(0).isNull() ? static_cast<qint32>(q.value(0).toLongLong()) + 1 : 1;
    if (!priority) {
        // One above the highest, kept within what the column's numbers hold.
        const qint64 highest = row && !q.value(1).isNull() ? q.value(1).toLongLong() : -1;
        priority = static_cast<qint32>(
            std::clamp<qint64>(highest + 1, 0, std::numeric_limits<qint32>::max()));
    }
    Exec(QStringLiteral("INSERT INTO [PlayerNotes] ([Note], [TeamNo], [PlayerNo], [Priority], "
                        "[NoteID], [Checked]) VALUES (?, ?, ?, ?, ?, 0)"),
         {note, teamNo, playerNo, *priority, id});
    return id;
}

// The remaining items keep their ids and priorities; a gap does no harm, since the list is only
// sorted by priority.
void RemoveNoteItem(qint16 teamNo, qint16 playerNo, qint32 noteId) {
    Exec(QStringLiteral("DELETE FROM [PlayerNotes] WHERE [TeamNo] = ? AND [PlayerNo] = ? AND "
                        "[NoteID] = ?"),
         {teamNo, playerNo, noteId});
}

// Replaces the player's whole list: an item's place in the list becomes its priority, counted from
// 0, while its id is kept. Items not in the list are gone afterwards, and an empty list removes
// them all.
void UpdateNoteItems(qint16 teamNo, qint16 playerNo, const QList<NoteItem>& items) {
    // All notes are checked before the old rows are deleted, so one that is too long stops the
    // save while the stored list is still untouched.
    for (const NoteItem& item : items) CheckFits(kNotes, QStringLiteral("Note"), item.note);
    // The delete and the inserts form one transaction, because between them the player has no
    // items or only some of them.
    Transaction t;
    Exec(QStringLiteral("DELETE FROM [PlayerNotes] WHERE [TeamNo] = ? AND [PlayerNo] = ?"),
         {teamNo, playerNo});
    for (int i = 0; i < items.size(); ++i)
        Exec(QStringLiteral("INSERT INTO [PlayerNotes] ([Note], [TeamNo], [PlayerNo], "
                            "[Priority], [NoteID], [Checked]) VALUES (?, ?, ?, ?, ?, ?)"),
             {items[i].note, teamNo, playerNo, i, items[i].noteId, items[i].checked ? 1 : 0});
    t.commit();
}

}  // namespace corvane
