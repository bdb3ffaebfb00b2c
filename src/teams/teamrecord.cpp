// Loading, saving, numbering, listing, copying and deleting team records.
#include "teams/teamrecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <cmath>

#include "foundation/clock.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/errors.h"
#include "foundation/notesfolder.h"
#include "foundation/trace.h"
#include "schedule/gamecommands.h"
#include "teams/money.h"

namespace corvane {

namespace {

const QString kTeams = QStringLiteral("Teams");

// The boxes stored as typed.
const TextColumn<TeamRecord> kTeamColumns[] = {
    {"League", &TeamRecord::league},           {"TeamName", &TeamRecord::teamName},
    {"ClubName", &TeamRecord::clubName},       {"WebSite", &TeamRecord::webSite},
    {"HomePage", &TeamRecord::homePage},       {"Season", &TeamRecord::season},
    {"AgeDivision", &TeamRecord::ageDivision}, {"Sex", &TeamRecord::sex},
    {"JerseyColor", &TeamRecord::jerseyColor}, {"ShortsColor", &TeamRecord::shortsColor},
    {"AltColor", &TeamRecord::altColor},       {"EmailSendTo", &TeamRecord::emailSendTo},
};
// A coach's boxes, after "TeamCoach1" to "TeamCoach3"; the name has no more.
const TextColumn<CoachData> kCoachColumns[] = {
    {"", &CoachData::name},   {"Phone", &CoachData::phone},   {"Add", &CoachData::add},
    {"Zip", &CoachData::zip}, {"Mobile", &CoachData::mobile}, {"Email", &CoachData::email},
};

QString coachPrefix(int k) {
    return QStringLiteral("TeamCoach%1").arg(k);
}

// A number box's text as the database would convert it; an empty box or a
// text that is not a number is a type mismatch.
qint32 wholeNumber(const QString& text) {
    const QString s = text.trimmed();
    bool ok = false;
    double v = s.toDouble(&ok);
    if (!ok) v = MoneyLocale().toDouble(s, &ok);
    if (!ok)
        CV_RAISE(Err::TypeMismatch, QStringLiteral("Data type mismatch in criteria expression."));
    return ToInt32(v);
}

// A frame's chosen option as stored; none for a value that names neither.
std::optional<int> optionIndex(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    const qint64 n = v.toLongLong();
    if (n != 0 && n != 1) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

std::optional<QDate> StoredDate(const QVariant& stored) {
    const QDate d = stored.metaType().id() == QMetaType::QDateTime ? stored.toDateTime().date()
                    : stored.metaType().id() == QMetaType::QDate   ? stored.toDate()
                                                                   : QDate();
    if (!d.isValid()) return std::nullopt;
    return d;
}

TeamRecord LoadTeamRecord(qint16 teamNo) {
    const std::optional<QVariantMap> row = ReadRow(kTeams, {{"TeamNo", teamNo}});
    if (!row)
        CV_RAISE(
            Err::DatabaseError,
            QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    auto value = [&](const QString& field) { return RowValue(kTeams, *row, field); };
    auto text = [&](const QString& field) { return NullToText(value(field)); };
    auto flag = [&](const QString& field) { return value(field).toBool(); };
    auto date = [&](const QString& field) {
        const QDate d = value(field).toDate();
        return d.isValid() ? d : Today();
    };

    TeamRecord r = ClearedTeamRecord();
    r.teamNo = teamNo;
    ReadTextColumns(kTeams, *row, QString(), kTeamColumns, r);
    r.manageFees = flag("ManageFees");
    const QVariant amount = value("TeamAmount");
    r.teamAmount = amount.isNull() ? QString() : FormatCurrency(amount.toDouble());
    r.tournamentPlay = flag("TournamentPlay");
    r.startDate = date("StartDate");
    r.cutOff = date("CutOff");
    r.minutes = value("Minutes").isNull() ? QStringLiteral("0") : text("Minutes");
    r.periods = text("Periods");
    r.numberOfPlayers = text("NumberOfPlayers");
    r.minQtrReq = text("MinQtrReq");
    r.trackCaptain = optionIndex(value("TrackCaptain"));
    r.timeTrack = optionIndex(value("TimeTrack"));
    for (int k = 1; k <= 3; ++k)
        ReadTextColumns(kTeams, *row, coachPrefix(k), kCoachColumns, r.coaches[k - 1]);
    r.practice = ParsePracticeSchedule(text("TeamPracticeSchedule"));
    const QString points = text("PointValue");
    if (!points.isEmpty()) {
        const QStringList parts = points.split(QLatin1Char(';'));
        for (int i = 0; i < 3 && i < parts.size(); ++i) r.points[i] = parts[i];
    }
    r.visible = flag("Visible");
    return r;
}

void SaveTeamRecord(TeamForm form, const TeamRecord& r) {
    if (!r.teamNo) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    const qint16 teamNo = *r.teamNo;
    QVariantMap v;
    WriteTextColumns(QString(), kTeamColumns, r, v);
    v["TournamentPlay"] = r.tournamentPlay;
    v["StartDate"] = r.startDate;
    v["CutOff"] = r.cutOff;
    v["Minutes"] = wholeNumber(r.minutes);
    v["NumberOfPlayers"] = wholeNumber(r.numberOfPlayers);
    v["Periods"] = wholeNumber(r.periods);
    v["MinQtrReq"] = wholeNumber(r.minQtrReq);
    // A frame with no option chosen is stored as the first.
    v["TrackCaptain"] = r.trackCaptain.value_or(0);
    v["TimeTrack"] = r.timeTrack.value_or(0);
    for (int k = 1; k <= 3; ++k)
        WriteTextColumns(coachPrefix(k), kCoachColumns, r.coaches[k - 1], v);
    v["TeamPracticeSchedule"] = PracticeScheduleText(r.practice);
    v["PointValue"] = PointValueText(r.points);
    if (form == TeamForm::Editor) {
        v["Visible"] = r.visible;
        v["ManageFees"] = r.manageFees;
        const double fee = r.teamAmount.isEmpty() ? 0.0 : CurrencyValue(r.teamAmount);
        v["TeamAmount"] = static_cast<double>(static_cast<float>(fee));
        // A game count that cannot be used is mended from the schedule; the
        // add-game and delete-game commands keep it from then on.
        const QVariant games =
            GetDBValue(kTeams, {{"TeamNo", teamNo}}, QStringLiteral("NumberOfGames"));
        if (games.isValid() && !StoredWholeNumber(games, 0, MaxNumberOfGames))
            v["NumberOfGames"] = HighestRegularGame(teamNo);
    } else {
        v["Visible"] = true;
        v["NumberOfGames"] = 0;
        v["TeamAmount"] = 0.0;
        v["SeasonCaptains"] = QStringLiteral("");
    }
    // Every box of the team is a single line: line breaks pasted into one
    // (an address copied with its CR LF) are not stored.
    // An empty box is stored as the empty text, never as a missing value.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.value().metaType().id() == QMetaType::QString) {
            const QString text = SingleLine(it.value().toString());
            it.value() = text.isNull() ? QStringLiteral("") : text;
        }
    for (auto it = v.cbegin(); it != v.cend(); ++it) CheckFits(kTeams, it.key(), it.value());

    // A new team has no season captains.
    SaveFields(kTeams, {{"TeamNo", teamNo}}, v, {{"SeasonCaptains", QStringLiteral("")}});
}

qint16 AddNewTeam(TeamForm form, TeamRecord r) {
    // The number is taken as the row is written, in one transaction: a
    // number shown when a wizard opened may have been taken since by another
    // wizard or another program, and a team is never saved over another.
    Transaction t;
    const qint16 teamNo = NextNumber(kTeams, QStringLiteral("TeamNo"), {});
    r.teamNo = teamNo;
    SaveTeamRecord(form, r);
    t.commit();
    return teamNo;
}

qint16 GenTeamNo() {
    return Traced(QStringLiteral("GenTeamNo"), QString(),
                  [] { return NextNumber(kTeams, QStringLiteral("TeamNo"), {}); });
}

QList<TeamListEntry> TeamListEntries() {
    QList<TeamListEntry> out;
    QSqlQuery q = Exec(
        QStringLiteral("SELECT [TeamNo], [TeamName], [AgeDivision], [Sex], [Season] FROM [Teams] "
                       "ORDER BY %1 ASC, [TeamNo] ASC")
            .arg(NameOrder(QStringLiteral("[TeamName]"))));
    while (q.next())
        out.append({TeamCaption(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString()),
                    ToInt16(q.value(0).toDouble())});
    return out;
}

bool CopyTeam(qint16 lcTeamNo, qint16 lcNewTeamNo) {
    return Traced(QStringLiteral("CopyTeam"),
                  TraceParams({{"lcTeamNo", lcTeamNo}, {"lcNewTeamNo", lcNewTeamNo}}), [&] {
                      QStringList cols, source;
                      for (const ColumnDef& c : FindTable(kTeams)->columns) {
                          const QString name = QStringLiteral("[%1]").arg(QLatin1String(c.name));
                          cols << name;
                          source << (QLatin1String(c.name) == QLatin1String("TeamNo")
                                         ? QStringLiteral("?")
                                         : name);
                      }
                      // One statement: either the whole copy is added or nothing.
                      Exec(QStringLiteral("INSERT INTO [Teams] (%1) SELECT %2 FROM [Teams] "
                                          "WHERE [TeamNo] = ? ORDER BY rowid LIMIT 1")
                               .arg(cols.join(", "), source.join(", ")),
                           {lcNewTeamNo, lcTeamNo});
                      return true;
                  });
}

const QStringList& TeamOwnedTables() {
    static const QStringList tables{"Teams",         "GameNotes", "GameSetup",   "GameStat",
                                    "Opponent",      "Player",    "PlayerNotes", "Practice",
                                    "PracticeDrill", "Schedule",  "TeamNotes",   "Tournament",
                                    "TournamentInfo"};
    return tables;
}

QStringList DeleteTeamRows(qint16 teamNo) {
    {
        Transaction t;
        // Teaching moments hang on the team's sessions, not on the team: they
        // go first, while the sessions still say whose they are.
        Exec(QStringLiteral("DELETE FROM TeachingMoment WHERE PracticeID IN (SELECT PracticeID "
                            "FROM Practice WHERE TeamNo = ?) AND NOT EXISTS (SELECT 1 FROM "
                            "Practice o WHERE o.PracticeID = TeachingMoment.PracticeID AND "
                            "o.TeamNo <> ?)"),
             {teamNo, teamNo});
        for (const QString& table : TeamOwnedTables())
            Exec(QStringLiteral("DELETE FROM [%1] WHERE [TeamNo] = ?").arg(CheckedTable(table)),
                 {teamNo});
        t.commit();
    }
    // The team's note files go with it, so a later team given the same number
    // does not inherit them.
    QStringList left;
    if (App.DataFolder.isEmpty()) return left;
    QDir folder(GameNotesFolder());
    if (!folder.exists()) return left;
    const QRegularExpression own(QStringLiteral("^Team%1Game\\d+\\.txt$").arg(teamNo));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (!own.match(name).hasMatch()) continue;
        QFile file(folder.filePath(name));
        if (!file.remove()) {
            LogMessage(QStringLiteral("Could not delete the game note file ") + file.fileName() +
                       QStringLiteral(": ") + file.errorString());
            left << file.fileName();
        }
    }
    return left;
}

QString DeleteTeamQuestion(const QString& caption) {
    return QStringLiteral("Are you sure you want to delete ") + caption +
           QStringLiteral(
               "?\rIts players, games, line-ups, statistics, practices, tournaments "
               "and notes will be deleted with it. This cannot be undone.");
}

}  // namespace corvane
