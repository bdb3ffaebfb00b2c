#include "mainwindow/treebuild.h"

#include <QHash>
#include <QLocale>

#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "game/record.h"
#include "mainwindow/treenodes.h"
#include "schedule/gamecommands.h"
#include "schedule/gametag.h"
#include "teams/teamrecord.h"

namespace corvane {

namespace {

QString Text(const QSqlQuery& q, const char* column) {
    return NullToText(q.value(QLatin1String(column)));
}

QString LongDate(const QVariant& stored, const char* column) {
    const QVariant v = FromDb(QStringLiteral("Schedule"), QLatin1String(column), stored);
    if (v.isNull()) return QString();
    const QDate d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? QLocale().toString(d, QLocale::LongFormat) : v.toString();
}

// A team's opponents by number, read once for the whole team: the first row
// of a number stands for it.
struct OpponentInfo {
    QString name, coach, phone, color;
};
QHash<int, OpponentInfo> TeamOpponents(qint16 teamNo) {
    QHash<int, OpponentInfo> out;
    QSqlQuery& q = ExecCached(QStringLiteral("SELECT OpponentNo, OpponentName, OpponentCoach, "
                                             "OpponentCoachPhone, OpponentColor FROM Opponent "
                                             "WHERE TeamNo = ? ORDER BY rowid"),
                              {teamNo});
    while (q.next()) {
        const QVariant no = q.value(0);
        if (no.isNull() || out.contains(no.toInt())) continue;
        out.insert(no.toInt(), {NullToText(q.value(1)), NullToText(q.value(2)),
                                NullToText(q.value(3)), NullToText(q.value(4))});
    }
    return out;
}

qint16 GameNumber(int n) {
    return CheckedInt16(n);
}

}  // namespace

void PaintRecord(TreeNodes& tree, const BlockRecord& record) {
    for (const GameScore& g : record.Scored) {
        // The picture follows from the score, and only scoring writes the
        // score node: when it already shows this score (and the tree was not
        // rebuilt since), the node needs nothing.
        const QString scoreKey = record.ScoreKey(g);
        const QString score = g.ScoreText();
        if (tree.Text(scoreKey) == score) continue;
        tree.SetImage(record.NodeKey(g), g.Picture);
        tree.SetText(scoreKey, score);
    }
}

// One team's games and tournaments under its node, the team's results
// written in one commit. Building it changes no selection and no status bar.
void AddTeamBranch(TreeNodes& tree, const OpenedFor& team) {
    WriteBatch batch;
    AddSchedule(tree, team);
    if (team.Team.TournamentPlay) AddTourney(tree, team);
    // A commit that fails undoes the results written: said, not passed over.
    Traced("AddTeamBranch", TraceParams({{"lcTeamNo", team.TeamNo}}), [&] { batch.commit(); });
}

bool SetTeamTabs(TreeNodes& tree) {
    bool built = false;
    Traced("SetTeamTabs", QString(), [&] {
        tree.Clear();
        QSqlQuery q = Exec(QStringLiteral(
            "SELECT TeamNo, TeamName, AgeDivision, Sex, Season, NumberOfGames, TournamentPlay "
            "FROM Teams WHERE Visible = 1 ORDER BY StartDate ASC"));
        enum { TeamNo, TeamName, AgeDivision, Sex, Season, NumberOfGames, TournamentPlay };
        bool any = false;
        while (q.next()) {
            any = true;
            const qint16 teamNo = NullToInt(q.value(TeamNo));
            const QString key = TeamNodeKey(teamNo);
            tree.AddNode(
                QString(), key,
                TeamCaption(NullToText(q.value(TeamName)), NullToText(q.value(AgeDivision)),
                            NullToText(q.value(Sex)), NullToText(q.value(Season))),
                TreeImage::Folder, TreeImage::OpenFolder);
            tree.SetTag(key, teamNo);
            // A club keeps many teams: each team's games are added, and its
            // results checked, when the coach first opens or asks for it.
            // A game count that cannot be used is taken from the schedule,
            // as the team's load does (which tells the coach).
            const std::optional<qint16> games =
                StoredWholeNumber(q.value(NumberOfGames), 0, MaxNumberOfGames);
            OpenedFor team;
            team.TeamNo = teamNo;
            team.Team.TeamNo = teamNo;
            team.Team.TournamentPlay = q.value(TournamentPlay).toLongLong() != 0;
            tree.DeferChildren(key, [&tree, team, games]() mutable {
                team.Team.NumberOfGames = games ? *games : HighestRegularGame(team.TeamNo);
                AddTeamBranch(tree, team);
            });
        }
        built = any;
    });
    return built;
}

std::optional<BlockRecord> AddSchedule(TreeNodes& tree, const OpenedFor& team) {
    const qint16 lcTeamNo = team.TeamNo;
    std::optional<BlockRecord> season;
    Traced("AddSchedule", TraceParams({{"lcTeamNo", lcTeamNo}}), [&] {
        QSqlQuery& games = ExecCached(
            // In the order the games are played: a rescheduled game on its new day.
            QStringLiteral("SELECT GameNo, OpponentNo, GameDate, GameTime, RescheduleDate, "
                           "RescheduleTime, FieldName FROM Schedule WHERE TeamNo = ? "
                           "ORDER BY %1 ASC")
                .arg(PlayedDaySql()),
            {lcTeamNo});
        enum { GameNo, OpponentNo, GameDate, GameTime, RescheduleDate, RescheduleTime, Field };
        const QString teamKey = TeamNodeKey(lcTeamNo);
        const QHash<int, OpponentInfo> opponents = TeamOpponents(lcTeamNo);
        while (games.next()) {
            const qint16 gameNo = NullToInt(games.value(GameNo));
            const QVariant oppNo = games.value(OpponentNo);
            const auto found = oppNo.isNull() ? opponents.end() : opponents.find(oppNo.toInt());
            if (found == opponents.end() || gameNo >= 1000) continue;
            const OpponentInfo& opp = *found;
            const QString key = GameNodeKey(gameNo, lcTeamNo);
            tree.AddNode(teamKey, key, opp.name, TreeImage::NotYetPlayed);
            tree.SetTag(key, gameNo);
            auto detail = [&](const char* prefix, const QString& text) {
                tree.AddNode(key, DetailNodeKey(QLatin1String(prefix), gameNo, lcTeamNo), text,
                             TreeImage::Info, TreeImage::Info);
            };
            detail("Date", QStringLiteral("Date:") + LongDate(games.value(GameDate), "GameDate") +
                               QStringLiteral(" at ") +
                               NormalTimeOfDayText(NullToText(games.value(GameTime))));
            if (!NullToText(games.value(RescheduleDate)).isEmpty())
                detail("rDate", QStringLiteral("Rescheduled Date:") +
                                    LongDate(games.value(RescheduleDate), "RescheduleDate") +
                                    QStringLiteral(" at ") +
                                    NormalTimeOfDayText(NullToText(games.value(RescheduleTime))));
            detail("Field", QStringLiteral("Field: ") + NullToText(games.value(Field)));
            detail("OppCoach", QStringLiteral("Coach: ") + opp.coach);
            detail("OppCoachNo", QStringLiteral("Phone: ") + opp.phone);
            detail("OppColor", QStringLiteral("Color: ") + opp.color);
            detail("Score", QStringLiteral("Score: "));
        }
        OpenedFor regular = team;
        regular.GameNo = 0;
        regular.TournamentNo = 0;
        regular.TournamentRounds = 0;
        BlockRecord record;
        if (ScoreBlock(regular, record, [&](const BlockRecord& r) { PaintRecord(tree, r); }))
            season = record;
    });
    return season;
}

void ClearTeamNodes(TreeNodes& tree, qint16 lcTeamNo) {
    tree.RemoveChildren(TeamNodeKey(lcTeamNo));
}

void AddTourney(TreeNodes& tree, const OpenedFor& team) {
    const qint16 lcTeamNo = team.TeamNo;
    Traced("AddTourney", TraceParams({{"lcTeamNo", lcTeamNo}}), [&] {
        const QHash<int, OpponentInfo> opponents = TeamOpponents(lcTeamNo);
        QSqlQuery q = Exec(QStringLiteral("SELECT * FROM TournamentInfo WHERE TeamNo = ? "
                                          "ORDER BY TournamentNo ASC"),
                           {lcTeamNo});
        while (q.next()) {
            const qint16 t = NullToInt(q.value(QStringLiteral("TournamentNo")));
            const qint16 rounds = NullToInt(q.value(QStringLiteral("TournamentTeams")));
            const QString tKey = TournamentNodeKey(lcTeamNo, t);
            tree.AddNode(TeamNodeKey(lcTeamNo), tKey, Text(q, "TournamentName"), TreeImage::Folder,
                         TreeImage::OpenFolder);
            tree.SetTag(tKey, lcTeamNo);
            // The opponent of each of the tournament's games, its first row.
            QHash<int, QString> gameOpponents;
            QSqlQuery& games = ExecCached(
                QStringLiteral("SELECT GameNo, OpponentNo FROM Schedule WHERE TeamNo = ? AND "
                               "GameNo BETWEEN ? AND ? ORDER BY rowid"),
                {lcTeamNo, t * 1000 + 1, t * 1000 + rounds});
            while (games.next()) {
                const int g = games.value(0).toInt();
                if (!gameOpponents.contains(g)) gameOpponents.insert(g, NullToText(games.value(1)));
            }
            for (int r = 1; r <= rounds; ++r) {
                const int g = t * 1000 + r;
                const QString rKey = RoundNodeKey(g, lcTeamNo);
                const QString oppNo = gameOpponents.value(g);
                if (!oppNo.isEmpty()) {
                    tree.AddNode(tKey, rKey, opponents.value(oppNo.toInt()).name,
                                 TreeImage::NotYetPlayed);
                    tree.SetTag(rKey, oppNo);
                } else {
                    tree.AddNode(tKey, rKey, QStringLiteral("Round%1").arg(r),
                                 TreeImage::NotYetPlayed);
                    tree.SetTag(rKey, -1);
                }
                tree.SetImage(rKey, TreeImage::NotYetPlayed);
                tree.AddNode(rKey, RoundScoreKey(g, lcTeamNo), QStringLiteral("Score:"),
                             TreeImage::Scoreboard);
            }
            OpenedFor block = team;
            block.TournamentNo = t;
            block.TournamentRounds = rounds;
            block.GameNo = GameNumber(t * 1000);
            BlockRecord record;
            ScoreBlock(block, record, [&](const BlockRecord& r) { PaintRecord(tree, r); });
            AddTourneyGames(tree, lcTeamNo, t);
        }
    });
}

void AddTourneyGames(TreeNodes& tree, qint16 lcTeamNo, qint16 lcTournamentNo) {
    const qint16 us =
        NullToInt(GetDBData(QStringLiteral("Opponent"), {{"TeamNo", lcTeamNo}, {"IsUs", true}},
                            QStringLiteral("OpponentNo")));
    const QString usText = QString::number(us);
    // The bracket's rows, read once: the time of each game, and the own
    // team's first game (the first row, in stored order, that names it).
    QHash<int, QString> times;
    int firstGame = 0;
    bool firstFound = false;
    QSqlQuery& rows =
        ExecCached(QStringLiteral("SELECT Round, Opp1No, Opp2No, Time FROM Tournament "
                                  "WHERE TeamNo = ? AND TournamentNo = ? ORDER BY rowid"),
                   {lcTeamNo, lcTournamentNo});
    while (rows.next()) {
        const int round = NullToInt(rows.value(0));
        if (!times.contains(round)) times.insert(round, NullToText(rows.value(3)));
        if (!firstFound && round < 99 &&
            (rows.value(1).toString() == usText || rows.value(2).toString() == usText)) {
            firstGame = round;
            firstFound = true;
        }
    }
    const QString roundsText = GetDBData(QStringLiteral("TournamentInfo"),
                                         {{"TeamNo", lcTeamNo}, {"TournamentNo", lcTournamentNo}},
                                         QStringLiteral("TournamentTeams"));
    bool ok = false;
    const int rounds = roundsText.toInt(&ok);
    if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    const QList<int> path = BracketPath(firstGame, rounds);
    for (int i = 0; i < path.size(); ++i) {
        QString tag = times.value(path[i]);
        if (tag.isEmpty()) tag = QStringLiteral(";;");
        const int g = lcTournamentNo * 1000 + i + 1;
        tree.AddNode(RoundNodeKey(g, lcTeamNo), RoundTimeKey(g, lcTeamNo), GameTagCaption(tag),
                     TreeImage::Clock);
    }
}

}  // namespace corvane
