#include "mainwindow/teamload.h"

#include <QSqlRecord>

#include "foundation/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/state.h"
#include "foundation/trace.h"

#include <QSet>
#include "players/namerules.h"

namespace corvane {

namespace {

constexpr int InvalidUseOfNull = 94;

QVariant Field(const QSqlQuery& q, const QString& table, const QString& column) {
    return FromDb(table, column, q.value(column));
}

QVariant Required(const QVariantMap& row, const QString& column) {
    QVariant v = row.value(column);
    if (v.isNull()) CV_RAISE(InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return v;
}

qint16 Int16(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return ToInt16(d);
}

QDate DateOf(const QVariant& v) {
    QDate d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (!d.isValid()) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return d;
}

void ReportBadPoints(qint16 teamNo, const QString& pointValue) {
    // Once per team and database in a run, not at every click on the team.
    static QSet<QString> reported;
    const QString key = DbConnection().databaseName() + QLatin1Char('|') + QString::number(teamNo) +
                        QLatin1Char('|') + pointValue;
    if (reported.contains(key)) return;
    reported.insert(key);
    const QString text =
        QStringLiteral(
            "The points for a win, tie and loss stored for team %1 (\"%2\") are not "
            "whole numbers.\rA win counts 2, a tie 1 and a loss 0 until they are "
            "corrected in Team Information.")
            .arg(teamNo)
            .arg(pointValue);
    LogMessage(text);
    MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Team Points"));
}

}  // namespace

std::array<qint16, 3> PointValueParts(const QString& pointValue) {
    const QStringList parts = pointValue.split(QLatin1Char(';'));
    if (parts.size() < 3) CV_RAISE(9, QStringLiteral("Subscript out of range"));
    std::array<qint16, 3> points{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double d = parts[i].trimmed().toDouble(&ok);
        if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
        points[i] = ToInt16(d);
    }
    return points;
}

std::optional<TeamSettings> ReadTeamSettings(qint16 teamNo) {
    const std::optional<QVariantMap> row = ReadRow(QStringLiteral("Teams"), {{"TeamNo", teamNo}});
    if (!row) return std::nullopt;
    const QVariantMap& q = *row;
    TeamSettings s;
    s.TeamNo = teamNo;
    s.NumberOfGames = Int16(Required(q, QStringLiteral("NumberOfGames")));
    s.StartDate = DateOf(Required(q, QStringLiteral("StartDate")));
    s.TrackCaptain = Int16(Required(q, QStringLiteral("TrackCaptain")));
    s.Periods = Int16(Required(q, QStringLiteral("Periods")));
    s.TournamentPlay = Required(q, QStringLiteral("TournamentPlay")).toBool();
    s.CutOff = DateOf(Required(q, QStringLiteral("CutOff")));
    s.NumberOfPlayers = Int16(Required(q, QStringLiteral("NumberOfPlayers")));
    s.Website = NullToText(q.value(QStringLiteral("WebSite")));
    s.HomePage = NullToText(q.value(QStringLiteral("HomePage")));
    s.ManageFees = Required(q, QStringLiteral("ManageFees")).toBool();
    // Points that are not whole numbers (stored before the editor checked
    // them) must not keep the team from loading: 2, 1 and 0 count until the
    // coach mends them, and the coach is told once.
    const QString pointValue = NullToText(q.value(QStringLiteral("PointValue")));
    std::array<qint16, 3> points{2, 1, 0};
    try {
        points = PointValueParts(pointValue);
    } catch (const CvError&) {
        ReportBadPoints(teamNo, pointValue);
    }
    s.WinPoints = points[0];
    s.TiePoints = points[1];
    s.LossPoints = points[2];
    return s;
}

void ApplyTeamSettings(const TeamSettings& s) {
    App.TeamNumberOfGames = s.NumberOfGames;
    App.TeamStartDate = s.StartDate;
    App.TeamTrackCaptain = s.TrackCaptain;
    App.TeamPeriods = s.Periods;
    App.TeamTournamentPlay = s.TournamentPlay;
    App.TeamNumberOfPlayers = s.NumberOfPlayers;
    App.TeamWebsite = s.Website;
    App.TeamHomePage = s.HomePage;
    App.TeamManageFees = s.ManageFees;
    App.WinPoints = s.WinPoints;
    App.TiePoints = s.TiePoints;
    App.LossPoints = s.LossPoints;
}

QList<PlayerGridRow> ReadPlayerRows(qint16 teamNo, const QDate& cutOff, bool manageFees) {
    QSqlQuery q =
        Exec(QStringLiteral("SELECT * FROM Player WHERE TeamNo = ? ORDER BY %1 ASC, %2 ASC")
                 .arg(NameOrder(QStringLiteral("PlayerLastName")),
                      NameOrder(QStringLiteral("PlayerFirstName"))),
             {teamNo});
    QList<PlayerGridRow> rows;
    const QString table = QStringLiteral("Player");
    while (q.next()) {
        PlayerGridRow r;
        r.PlayerNo = NullToInt(q.value(QStringLiteral("PlayerNo")));
        r.Text = NullToText(q.value(QStringLiteral("PlayerLastName"))) + QLatin1Char(',') +
                 NullToText(q.value(QStringLiteral("PlayerFirstName"))) + QStringLiteral(" (") +
                 NullToText(q.value(QStringLiteral("JerseyNo"))) + QLatin1Char(')');
        if (manageFees) {
            const double paid = q.value(QStringLiteral("AmountPaid")).toDouble();
            r.Colour = paid > 0 ? NameCellColour::ButtonFace : NameCellColour::Green;
        }
        const QVariant born = Field(q, table, QStringLiteral("BirthDate"));
        if (!born.isNull() && cutOff.isValid() && !CheckAge(DateOf(born), cutOff))
            r.Colour = NameCellColour::Red;
        rows << r;
    }
    return rows;
}

qint16 CountPlayers() {
    QSqlQuery q =
        Exec(QStringLiteral("SELECT COUNT(*) FROM Player WHERE TeamNo = ?"), {App.CurrentTeamNo});
    q.next();
    return ToInt16(q.value(0).toDouble());
}

}  // namespace corvane
