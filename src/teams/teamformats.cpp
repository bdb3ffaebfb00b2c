// The text forms of the team record, the captions of its fields and the
// required-field checks of both presentations.
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include "foundation/clock.h"
#include "foundation/textvalues.h"
#include "teams/money.h"
#include "teams/teamrecord.h"

namespace corvane {

// The base for a blank form: both dates become today, and the other fields keep the defaults of
// TeamRecord.
TeamRecord ClearedTeamRecord() {
    TeamRecord r;
    r.startDate = Today();
    r.cutOff = Today();
    return r;
}

// Builds on the cleared record and moves the start date a week ahead; the cut-off date stays at
// today.
TeamRecord NewTeamRecord() {
    TeamRecord r = ClearedTeamRecord();
    r.trackCaptain = 0;
    r.timeTrack = 0;
    r.startDate = Today().addDays(7);
    r.visible = true;
    return r;
}

// The C locale keeps AM and PM the same under any system language, so ParsePracticeTime can read
// the text back. 17:30 becomes "5:30:00 PM".
QString PracticeTimeText(const QTime& t) {
    return QLocale::c().toString(t, QStringLiteral("h:mm:ss AP"));
}

// Accepts times with or without seconds and with or without a space before AM or PM, in either
// case: "5:30pm" is upper-cased and read by the last format. A time without AM or PM, such as
// "17:30", gives nullopt.
std::optional<QTime> ParsePracticeTime(const QString& text) {
    const QString s = text.trimmed().toUpper();
    for (const char* fmt : {"h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP"}) {
        const QTime t = QLocale::c().toTime(s, QLatin1String(fmt));
        if (t.isValid()) return t;
    }
    return std::nullopt;
}

// Writes one entry per day, joined by semicolons, with the day known only by its position. A
// ticked day reads "1,5:30:00 PM-6:45:00 PM"; an unticked one is "0,0" and its times are not kept.
QString PracticeScheduleText(const std::array<PracticeDay, PracticeDays>& days) {
    QStringList entries;
    for (const PracticeDay& d : days)
        entries << (d.ticked ? QStringLiteral("1,") + PracticeTimeText(d.start) + '-' +
                                   PracticeTimeText(d.end)
                             : QStringLiteral("0,0"));
    return entries.join(QLatin1Char(';'));
}

// Reads what PracticeScheduleText writes. An entry that is absent or malformed leaves its own day
// at the default and does not shift the others; entries beyond PracticeDays are ignored.
std::array<PracticeDay, PracticeDays> ParsePracticeSchedule(const QString& text) {
    std::array<PracticeDay, PracticeDays> days{};
    const QStringList entries = text.split(QLatin1Char(';'));
    for (int i = 0; i < PracticeDays && i < entries.size(); ++i) {
        const QString& e = entries[i];
        const int comma = e.indexOf(QLatin1Char(','));
        if (comma < 0) continue;
        bool ok = false;
        // Read as a number, so "1" and "1.0" both mean ticked. Text that is no number, or any
        // other value, skips the day.
        if (e.left(comma).trimmed().toDouble(&ok) != 1.0 || !ok) continue;
        const QString times = e.mid(comma + 1);
        const int dash = times.indexOf(QLatin1Char('-'));
        if (dash < 0) continue;
        const auto start = ParsePracticeTime(times.left(dash));
        const auto end = ParsePracticeTime(times.mid(dash + 1));
        // A day needs both times; with only one readable it is left unticked.
        if (!start || !end) continue;
        days[i] = {true, *start, *end};
    }
    return days;
}

// The order is win, tie, loss, matching txtPts0 to txtPts2, for example "3;1;0".
QString PointValueText(const std::array<QString, 3>& points) {
    return points[0] + ';' + points[1] + ';' + points[2];
}

// Runs from "U5" to "U20". AgePresetFor relies on the single letter in front of the number.
QStringList AgeDivisionList() {
    QStringList out;
    for (int a = 5; a <= 20; ++a) out << QStringLiteral("U%1").arg(a);
    return out;
}

// Drops the first character, whatever it is, and reads the rest as the age; returns nullopt if
// that fails.
std::optional<AgePreset> AgePresetFor(const QString& ageDivision, int currentYear) {
    const std::optional<qint16> age = TextToInt16(ageDivision.mid(1));
    if (!age) return std::nullopt;
    const int a = *age;
    // These values stand for any age the branches below do not name, such as 12 and up. The
    // cut-off is 1 August of the year age + 1 years back: for "U12" in 2025 that is 2025 - 12 - 1
    // = 2012.
    AgePreset p{QStringLiteral("4"), QStringLiteral("11"), QStringLiteral("2"),
                QStringLiteral("20"), QDate(currentYear - a - 1, 8, 1)};
    // Only ages 5 and 6 change the number of players; the later branches shorten the periods
    // alone.
    if (a == 5 || a == 6) {
        p.numberOfPlayers = QStringLiteral("7");
        p.minutes = QStringLiteral("8");
    } else if (a >= 7 && a <= 9) {
        p.minutes = QStringLiteral("10");
    } else if (a == 10 || a == 11) {
        p.minutes = QStringLiteral("15");
    }
    return p;
}

// Looks in the wizard's own captions first, then the common ones, then tries the name without its
// coach number. An unknown control gives an empty string.
QString FieldCaption(TeamForm form, const QString& control) {
    static const QHash<QString, QString> common{
        {"TxtLeague", "League:"},
        {"txtTeamName", "Team Name:"},
        {"txtClubName", "Club Name:"},
        {"txtwebsite", "Standings:"},
        {"txtHomePage", "Home Page:"},
        {"txtTeamAmount", "Team Fee"},
        {"txtSeason", "Season:"},
        {"dpStartDate", "Start Date:"},
        {"txtAge", "Age:"},
        {"txtCutOff", "Age Cut-off Date:"},
        {"frmSex", "Sex"},
        {"txtPeriods", "Periods/Game:"},
        {"txtMinutes", "Minutes/Period:"},
        {"txtNoPlayers", "Players on the field:"},
        {"txtMinQtrReq", "Min Periods Req.:"},
        {"txtJerseyColor", "Jersey:"},
        {"txtShortsColor", "Shorts:"},
        {"txtAlternate", "Alternate:"},
        {"txtCoach", "Name:"},
        {"txtCoachPhone", "Phone:"},
        {"txtCoachAdd", "Address:"},
        {"txtCoachZip", "Zip Code:"},
        {"txtCoachMobile", "Mobile Ph:"},
        {"txtEmail", "Email:"},
        {"txtReportEmail", "Email address to Send Game Results"},
        {"txtPts0", "Win ="},
        {"txtPts1", "Tie ="},
        {"txtPts2", "Loss ="},
    };
    static const QHash<QString, QString> wizard{
        {"txtSeason", "Season/Session:"},
        {"dpStartDate", "Start:"},
        {"txtCutOff", "Must be born after:"},
    };
    // The wizard table holds only the captions that differ: "txtSeason" is "Season/Session:" there
    // and "Season:" in the editor.
    if (form == TeamForm::Wizard && wizard.contains(control)) return wizard.value(control);
    if (common.contains(control)) return common.value(control);
    // Coach boxes carry the coach number after their name.
    static const QRegularExpression coach(QStringLiteral("^(txtCoach\\w*|txtEmail)[1-3]$"));
    // "txtCoachPhone2" is captured as "txtCoachPhone" and gets "Phone:". The points never come
    // this far, because the common table lists them with their digits.
    const auto m = coach.match(control);
    return m.hasMatch() ? common.value(m.captured(1)) : QString();
}

// Returns the caption of the first empty field, not its control name as WizardPageMissingControl
// does. The order of the table decides which field is reported when several are empty.
std::optional<QString> EditorMissingField(const TeamRecord& r) {
    const std::pair<const char*, const QString*> required[] = {
        {"txtTeamName", &r.teamName},       {"txtSeason", &r.season},
        {"txtAge", &r.ageDivision},         {"txtNoPlayers", &r.numberOfPlayers},
        {"txtJerseyColor", &r.jerseyColor}, {"txtShortsColor", &r.shortsColor},
        {"txtCoach1", &r.coaches[0].name},  {"txtCoachPhone1", &r.coaches[0].phone},
        {"txtPeriods", &r.periods},
    };
    for (const auto& [control, text] : required)
        if (text->isEmpty()) return FieldCaption(TeamForm::Editor, QLatin1String(control));
    return std::nullopt;
}

QString EditorMissingText(const QString& caption) {
    return QStringLiteral("Critical data is missing for: ") + caption;
}

// Returns the control's name, so that the wizard can both word the message and put the focus
// there. The tables point into r and are used only during the call.
std::optional<QString> WizardPageMissingControl(int page, const TeamRecord& r) {
    const std::pair<const char*, const QString*> required0[] = {
        {"TxtLeague", &r.league}, {"txtTeamName", &r.teamName}, {"txtClubName", &r.clubName}};
    const std::pair<const char*, const QString*> required1[] = {
        {"txtSeason", &r.season},   {"txtAge", &r.ageDivision},
        {"frmSex", &r.sex},         {"txtNoPlayers", &r.numberOfPlayers},
        {"txtPeriods", &r.periods}, {"txtMinQtrReq", &r.minQtrReq},
        {"txtMinutes", &r.minutes}};
    const std::pair<const char*, const QString*> required3[] = {
        {"txtCoach1", &r.coaches[0].name}, {"txtCoachPhone1", &r.coaches[0].phone}};
    const std::pair<const char*, const QString*> required5[] = {
        {"txtPts0", &r.points[0]}, {"txtPts1", &r.points[1]}, {"txtPts2", &r.points[2]}};
    // The auto parameter takes the arrays by reference whatever their length, so one loop serves
    // all four tables.
    auto first = [](const auto& required) -> std::optional<QString> {
        for (const auto& [control, text] : required)
            if (text->isEmpty()) return QLatin1String(control);
        return std::nullopt;
    };
    switch (page) {
        case 0:
            return first(required0);
        case 1:
            return first(required1);
        case 3:
            return first(required3);
        case 5:
            return first(required5);
        // Pages 2 and 4 require nothing, and neither does -1, the wizard's position before its
        // first page.
        default:
            return std::nullopt;
    }
}

// The control's name picks the wording, and the name must not be empty because its last character
// is read. "frmSex" gives "Critical Data for Sex is missing.", while "txtPts0" gives "Critical
// data is missing for: Win =".
QString WizardMissingText(const QString& control) {
    const QString caption = FieldCaption(TeamForm::Wizard, control);
    if (control.startsWith(QLatin1String("frm")))  // a frame: rule 2
        return QStringLiteral("Critical Data for ") + caption + QStringLiteral(" is missing.");
    if (control.back().isDigit())  // an element of an array: rule 3
        return QStringLiteral("Critical data is missing for: ") + caption;
    return QStringLiteral("Critical data for ") + caption +
           QStringLiteral(" is missing.");  // a single box: rule 1
}

// Joins the page check and its wording for a caller that needs only the message, not the control.
std::optional<QString> WizardPageProblem(int page, const TeamRecord& r) {
    const std::optional<QString> control = WizardPageMissingControl(page, r);
    if (!control) return std::nullopt;
    return WizardMissingText(*control);
}

QString WizardPageIncompleteText(const QString& pageTitle) {
    return QStringLiteral("Some required fields in the ") + pageTitle +
           QStringLiteral(
               " section has not been completed.\r"
               "Check the information to the left and fill in the missing data.\r"
               "You will be able to change this information from within Corvane.");
}

// Checks the values of both forms and returns the first problem as a finished sentence, or
// nullopt. The form only changes the captions used.
std::optional<QString> GameDataProblem(TeamForm form, const TeamRecord& r) {
    const std::tuple<const char*, const QString*, int, int> bounded[] = {
        {"txtPeriods", &r.periods, 1, MaxPeriods},
        {"txtNoPlayers", &r.numberOfPlayers, 1, MaxPlayersOnField},
        {"txtMinutes", &r.minutes, 1, MaxMinutesPerPeriod},
        {"txtPts0", &r.points[0], 0, MaxPointValue},
        {"txtPts1", &r.points[1], 0, MaxPointValue},
        {"txtPts2", &r.points[2], 0, MaxPointValue},
    };
    for (const auto& [control, text, least, most] : bounded) {
        // A number outside the limits fails just as unreadable text does. Five periods give
        // "Periods/Game: must be a whole number from 1 to 4."
        if (!TextToInt16(*text, qint16(least), qint16(most))) {
            QString caption = FieldCaption(form, QLatin1String(control));
            if (caption.endsWith(QLatin1Char('=')))  // the points' "Win =": "Win points"
                caption = caption.chopped(1).trimmed() + QStringLiteral(" points:");
            return caption +
                   QStringLiteral(" must be a whole number from %1 to %2.").arg(least).arg(most);
        }
    }
    // The fee is an amount of money, never below nothing; an empty box is none.
    if (!r.teamAmount.trimmed().isEmpty()) {
        // Zero is accepted; a negative or unreadable amount is refused, with sample amounts
        // written by FormatCurrency.
        const std::optional<double> fee = ParseCurrency(r.teamAmount.trimmed());
        if (!fee || *fee < 0)
            return FieldCaption(form, QStringLiteral("txtTeamAmount")) +
                   QStringLiteral(" must be an amount of %1 or more, such as %2.")
                       .arg(FormatCurrency(0), FormatCurrency(250));
    }
    return std::nullopt;
}

}  // namespace corvane
