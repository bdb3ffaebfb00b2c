#include "mainwindow/treebuild.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <limits>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "foundation/textvalues.h"
#include "foundation/timeofday.h"
#include "game/gameday.h"
#include "game/gamenumbers.h"
#include "mainwindow/treenodes.h"
#include "schedule/gamecommands.h"
#include "schedule/gametag.h"
#include "schedule/tournament/tournamentgames.h"

namespace corvane {

namespace {

QString LongDate(const QVariant& stored, const char* column) {
    const QVariant v = FromDb(QStringLiteral("Schedule"), QLatin1String(column), stored);
    if (v.isNull()) return QString();
    const QDate d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? QLocale().toString(d, QLocale::LongFormat) : v.toString();
}

// A team's opponents by number, read once for the whole team: the first
// stored row of a number stands for it. Numbers are matched as whole numbers
// of any size, as the schedule's are. (The opponent list's reader orders
// equal numbers by name and leaves out numbers that are no 16-bit whole
// number: the tree would show other names and fewer games.)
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

// A node's text as the tree shows it: whole, unless it is longer than any
// name the program stores (255 characters), when its start is shown with an
// ellipsis. Cutting by characters takes time in proportion to what is kept;
// a text of many thousand characters made the tree measure and lay it out
// at every step.
constexpr qsizetype kLongestNodeText = 255;
QString NodeText(const QString& text) {
    return CutText(text, kLongestNodeText);
}

// Collects a part's nodes. A key the branch already holds raises the tree's
// own error, so that the reading ends on the node the tree would refuse.
class PartNodes {
public:
    PartNodes(TreePart& part, QSet<QString>& keys) : part_(part), keys_(keys) {}
    void add(const QString& parentKey, const QString& key, const QString& text, const char* image,
             const char* selectedImage = nullptr, const QVariant& tag = QVariant()) {
        if (keys_.contains(key)) RaiseKeyNotUnique();
        keys_.insert(key);
        part_.Nodes << BranchNode{parentKey,
                                  key,
                                  NodeText(text),
                                  QLatin1String(image),
                                  selectedImage ? QString(QLatin1String(selectedImage)) : QString(),
                                  tag};
    }

private:
    TreePart& part_;
    QSet<QString>& keys_;
};

// Runs read; its first error is kept in `stopped` (see TreePart).
template <class F>
void ReadUntilError(std::exception_ptr& stopped, F&& read) {
    try {
        read();
    } catch (...) {
        stopped = std::current_exception();
    }
}

void ReadSchedule(const OpenedFor& team, BlockPart& part, QSet<QString>& keys) {
    const qint16 lcTeamNo = team.TeamNo;
    part.Block = team;
    part.Block.GameNo = 0;
    part.Block.TournamentNo = 0;
    part.Block.TournamentRounds = 0;
    PartNodes nodes(part, keys);
    ReadUntilError(part.Stopped, [&] {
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
            // A row whose game or opponent number cannot be read gets no
            // node; the game view names it (it is not scored either).
            const std::optional<qint16> readNo = StoredInt16(games.value(GameNo));
            const std::optional<int> oppNo =
                StoredWholeNumber(games.value(OpponentNo), std::numeric_limits<qint32>::min(),
                                  std::numeric_limits<qint32>::max());
            if (!readNo || !oppNo) continue;
            const qint16 gameNo = *readNo;
            const auto found = opponents.find(*oppNo);
            if (found == opponents.end() || gameNo >= 1000) continue;
            const OpponentInfo& opp = *found;
            const QString key = GameNodeKey(gameNo, lcTeamNo);
            nodes.add(teamKey, key, opp.name, TreeImage::NotYetPlayed, nullptr, gameNo);
            auto detail = [&](const char* prefix, const QString& text) {
                nodes.add(key, DetailNodeKey(QLatin1String(prefix), gameNo, lcTeamNo), text,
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
    });
}

// The nodes of one tournament: its node, then each round with its score node.
void ReadTourney(const OpenedFor& team, const QSqlQuery& q,
                 const QHash<int, OpponentInfo>& opponents, BlockPart& part, QSet<QString>& keys) {
    const qint16 lcTeamNo = team.TeamNo;
    PartNodes nodes(part, keys);
    const qint16 t = NullToInt(q.value(QStringLiteral("TournamentNo")));
    const qint16 rounds = NullToInt(q.value(QStringLiteral("TournamentTeams")));
    const QString tKey = TournamentNodeKey(lcTeamNo, t);
    nodes.add(TeamNodeKey(lcTeamNo), tKey, NullToText(q.value(QStringLiteral("TournamentName"))),
              TreeImage::Folder, TreeImage::OpenFolder, lcTeamNo);
    // The opponent of each of the tournament's games, its first row.
    QHash<int, QString> gameOpponents;
    QSqlQuery& games =
        ExecCached(QStringLiteral("SELECT GameNo, OpponentNo FROM Schedule WHERE TeamNo = ? AND "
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
        if (!oppNo.isEmpty())
            nodes.add(tKey, rKey, opponents.value(oppNo.toInt()).name, TreeImage::NotYetPlayed,
                      nullptr, oppNo);
        else
            nodes.add(tKey, rKey, QStringLiteral("Round%1").arg(r), TreeImage::NotYetPlayed,
                      nullptr, -1);
        nodes.add(rKey, RoundScoreKey(g, lcTeamNo), QStringLiteral("Score:"),
                  TreeImage::Scoreboard);
    }
    part.Block = team;
    part.Block.TournamentNo = t;
    part.Block.TournamentRounds = rounds;
    // Tournaments past 32 have no game numbers: the reading ends here.
    part.Block.GameNo = CheckedInt16(t * 1000);
}

void ReadTourneys(const OpenedFor& team, QList<BlockPart>& out, QSet<QString>& keys) {
    std::exception_ptr stopped;
    ReadUntilError(stopped, [&] {
        const QHash<int, OpponentInfo> opponents = TeamOpponents(team.TeamNo);
        QSqlQuery q = Exec(QStringLiteral("SELECT * FROM TournamentInfo WHERE TeamNo = ? "
                                          "ORDER BY TournamentNo ASC"),
                           {team.TeamNo});
        while (q.next()) {
            // The part is in the list before it is read: an error keeps its
            // nodes so far.
            out.append(BlockPart{});
            ReadTourney(team, q, opponents, out.last(), keys);
        }
    });
    if (!stopped) return;
    if (out.isEmpty()) out.append(BlockPart{});
    out.last().Stopped = stopped;
}

}  // namespace

TeamList ReadTeams() {
    TeamList out;
    ReadUntilError(out.Stopped, [&] {
        QSqlQuery q = Exec(QStringLiteral(
            "SELECT TeamNo, TeamName, AgeDivision, Sex, Season, NumberOfGames, TournamentPlay "
            "FROM Teams WHERE Visible = 1 ORDER BY StartDate ASC"));
        enum { TeamNo, TeamName, AgeDivision, Sex, Season, NumberOfGames, TournamentPlay };
        QSet<QString> keys;
        TreePart read;
        PartNodes nodes(read, keys);
        while (q.next()) {
            const QString caption =
                TeamCaption(NullToText(q.value(TeamName)), NullToText(q.value(AgeDivision)),
                            NullToText(q.value(Sex)), NullToText(q.value(Season)));
            // A row whose TeamNo is no team number leaves that team out; the
            // others are shown.
            const std::optional<qint16> key =
                StoredKey(q.value(TeamNo), &out.LeftOut, QStringLiteral("Teams"),
                          QStringLiteral("TeamNo"), caption, 1);
            if (!key) continue;
            const qint16 teamNo = *key;
            nodes.add(QString(), TeamNodeKey(teamNo), caption, TreeImage::Folder,
                      TreeImage::OpenFolder, teamNo);
            TeamEntry entry;
            entry.Node = read.Nodes.last();
            entry.Team.TeamNo = teamNo;
            entry.Team.Team.TeamNo = teamNo;
            entry.Team.Team.TournamentPlay = q.value(TournamentPlay).toLongLong() != 0;
            entry.NumberOfGames = StoredWholeNumber(q.value(NumberOfGames), 0, MaxNumberOfGames);
            out.Teams << entry;
        }
    });
    return out;
}

OpenedFor BranchTeam(const TeamEntry& entry) {
    OpenedFor team = entry.Team;
    team.Team.NumberOfGames =
        entry.NumberOfGames ? *entry.NumberOfGames : HighestRegularGame(team.TeamNo);
    return team;
}

TeamBranch ReadTeamBranch(const OpenedFor& team) {
    TeamBranch branch;
    // The keys of the whole branch: a tournament's rounds may meet its games'.
    QSet<QString> keys;
    ReadSchedule(team, branch.Schedule, keys);
    if (team.Team.TournamentPlay) ReadTourneys(team, branch.Tournaments, keys);
    return branch;
}

TreePart ReadTourneyGames(qint16 lcTeamNo, qint16 lcTournamentNo) {
    TreePart part;
    QSet<QString> keys;
    PartNodes nodes(part, keys);
    ReadUntilError(part.Stopped, [&] {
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
        const QString roundsText =
            GetDBData(QStringLiteral("TournamentInfo"),
                      {{"TeamNo", lcTeamNo}, {"TournamentNo", lcTournamentNo}},
                      QStringLiteral("TournamentTeams"));
        bool ok = false;
        const int rounds = roundsText.toInt(&ok);
        if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
        const QList<int> path = BracketPath(firstGame, rounds);
        const QHash<int, QString> played = PlayedGameTags(lcTeamNo, lcTournamentNo);
        for (int i = 0; i < path.size(); ++i) {
            const int g = lcTournamentNo * 1000 + i + 1;
            // The day the game is played, as the schedule has it; the
            // bracket's time for a game not in the schedule.
            QString tag = played.value(g);
            if (tag.isEmpty()) tag = times.value(path[i]);
            if (tag.isEmpty()) tag = QStringLiteral(";;");
            nodes.add(RoundNodeKey(g, lcTeamNo), RoundTimeKey(g, lcTeamNo), GameTagCaption(tag),
                      TreeImage::Clock);
        }
    });
    return part;
}

}  // namespace corvane
