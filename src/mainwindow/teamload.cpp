#include "mainwindow/teamload.h"

#include <QSqlRecord>

#include "foundation/database/dataaccess.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/state.h"
#include "foundation/trace.h"

#include <QSet>
#include "foundation/database/treekeys.h"
#include "players/namerules.h"
#include "schedule/gamecommands.h"
#include "teams/teamrecord.h"

namespace corvane {

namespace {

QVariant Field(const QSqlQuery& q, const QString& table, const QString& column) {
    return FromDb(table, column, q.value(column));
}

QVariant Required(const QVariantMap& row, const QString& column) {
    QVariant v = row.value(column);
    if (v.isNull()) CV_RAISE(Err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return v;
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

// The caption the team editor gives the setting's box.
QString SettingCaption(const char* control, const char* column) {
    if (!control) return QStringLiteral("Captain Tracking:");  // a frame of two choices
    const QString caption = FieldCaption(TeamForm::Editor, QLatin1String(control));
    return caption.isEmpty() ? QLatin1String(column) + QLatin1Char(':') : caption;
}

// "Periods/Game: must be a whole number from 1 to 4; "abc" is stored, 4 counts."
QString BadSettingLine(const QString& caption, const QString& rule, const QVariant& stored,
                       const QString& instead) {
    const QString what = stored.isNull()
                             ? QStringLiteral("nothing is stored")
                             : QStringLiteral("\"%1\" is stored").arg(stored.toString());
    return caption + QLatin1Char(' ') + rule + QStringLiteral("; ") + what + QStringLiteral(", ") +
           instead + QLatin1Char('.');
}

// One message for all of a team's unusable settings, once per team, database
// and stored values in a run: not at every load of the team, and again only
// when what is stored has changed.
void ReportBadSettings(qint16 teamNo, const QVariantMap& row, const QStringList& lines) {
    static QSet<QString> reported;
    const QString key = DbConnection().databaseName() + QLatin1Char('|') + QString::number(teamNo) +
                        QLatin1Char('|') + lines.join(QLatin1Char('|'));
    if (reported.contains(key)) return;
    reported.insert(key);
    const QString caption = TeamCaption(NullToText(row.value(QStringLiteral("TeamName"))),
                                        NullToText(row.value(QStringLiteral("AgeDivision"))),
                                        NullToText(row.value(QStringLiteral("Sex"))),
                                        NullToText(row.value(QStringLiteral("Season"))));
    const QString text =
        QStringLiteral("Team %1 has settings that cannot be used:\r").arg(caption) +
        lines.join(QLatin1Char('\r')) +
        (lines.size() == 1 ? QStringLiteral("\rCorrect it in Team Information.")
                           : QStringLiteral("\rCorrect them in Team Information."));
    LogMessage(text);
    MsgBox(text, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Invalid Data"));
}

}  // namespace

std::array<qint16, 3> PointValueParts(const QString& pointValue) {
    const QStringList parts = pointValue.split(QLatin1Char(';'));
    if (parts.size() < 3)
        CV_RAISE(Err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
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
    // A setting that cannot be used (a text, a fraction, a number out of
    // range, no value) must not keep the team from loading: a safe value
    // counts until the coach mends it, and the coach is told which.
    QStringList bad;
    auto whole = [&](const char* column, const char* control, int least, int most, qint16 instead,
                     const QString& insteadText) -> qint16 {
        const QVariant stored = q.value(QLatin1String(column));
        if (const auto n = StoredWholeNumber(stored, least, most)) return *n;
        bad << BadSettingLine(
            SettingCaption(control, column),
            control ? QStringLiteral("must be a whole number from %1 to %2").arg(least).arg(most)
                    : QStringLiteral("must be one of its two choices"),
            stored, insteadText);
        return instead;
    };
    auto date = [&](const char* column, const char* control, const QString& insteadText) {
        const QVariant stored = q.value(QLatin1String(column));
        if (const auto d = StoredDate(stored)) return *d;
        bad << BadSettingLine(SettingCaption(control, column), QStringLiteral("must be a date"),
                              stored, insteadText);
        return QDate();
    };

    const QVariant storedGames = q.value(QStringLiteral("NumberOfGames"));
    if (const auto n = StoredWholeNumber(storedGames, 0, MaxNumberOfGames)) {
        s.NumberOfGames = *n;
    } else {
        s.NumberOfGames = HighestRegularGame(teamNo);
        bad << BadSettingLine(
            QStringLiteral("Number of games:"),
            QStringLiteral("must be a whole number from 0 to %1").arg(MaxNumberOfGames),
            storedGames,
            QStringLiteral("%1, the last game of the schedule, counts").arg(s.NumberOfGames));
    }
    // No start date: new games are dated from today.
    s.StartDate =
        date("StartDate", "dpStartDate", QStringLiteral("new games are dated from today"));
    s.TrackCaptain = whole("TrackCaptain", nullptr, 0, 1, 0,
                           QStringLiteral("\"Different Captains for each game\" counts"));
    // The most periods and players the line-up shows: nothing stored is hidden.
    s.Periods = whole("Periods", "txtPeriods", 1, MaxPeriods, MaxPeriods,
                      QStringLiteral("%1 counts").arg(MaxPeriods));
    s.TournamentPlay = Required(q, QStringLiteral("TournamentPlay")).toBool();
    // No cut-off: no player is marked over the age limit.
    s.CutOff =
        date("CutOff", "txtCutOff", QStringLiteral("no player is marked over the age limit"));
    s.NumberOfPlayers =
        whole("NumberOfPlayers", "txtNoPlayers", 1, MaxPlayersOnField, MaxPlayersOnField,
              QStringLiteral("%1 counts").arg(MaxPlayersOnField));
    s.Website = NullToText(q.value(QStringLiteral("WebSite")));
    s.HomePage = NullToText(q.value(QStringLiteral("HomePage")));
    s.ManageFees = Required(q, QStringLiteral("ManageFees")).toBool();
    // Points that are not whole numbers (stored before the editor checked
    // them) must not keep the team from loading: 2, 1 and 0 count until the
    // coach mends them. The coach hears of everything in one message.
    const QString pointValue = NullToText(q.value(QStringLiteral("PointValue")));
    std::array<qint16, 3> points{2, 1, 0};
    bool pointsBad = false;
    try {
        points = PointValueParts(pointValue);
    } catch (const CvError&) {
        pointsBad = true;
    }
    if (bad.isEmpty()) {
        if (pointsBad) ReportBadPoints(teamNo, pointValue);
    } else {
        if (pointsBad)
            bad << BadSettingLine(QStringLiteral("Win, tie and loss points:"),
                                  QStringLiteral("must be whole numbers"), pointValue,
                                  QStringLiteral("a win counts 2, a tie 1 and a loss 0"));
        ReportBadSettings(teamNo, q, bad);
    }
    s.WinPoints = points[0];
    s.TiePoints = points[1];
    s.LossPoints = points[2];
    return s;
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

qint16 CountPlayers(qint16 teamNo) {
    QSqlQuery q = Exec(QStringLiteral("SELECT COUNT(*) FROM Player WHERE TeamNo = ?"), {teamNo});
    q.next();
    return ToInt16(q.value(0).toDouble());
}

}  // namespace corvane
