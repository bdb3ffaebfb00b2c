// The association's official roster form and the family handout roster.
#include <QImageReader>
#include <QObject>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/print/printdraw.h"
#include "foundation/print/printframe.h"
#include "foundation/textvalues.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "players/namerules.h"
#include "reports/reportcommon.h"
#include "reports/reports.h"

namespace corvane {

using namespace reportdetail;

namespace {

// The roster form's emblems, drawn at their own size of about 65 by 66
// screen pixels (15 twips each), from pictures kept at four times that.
void DrawEmblem(PrintPage& page, const QString& path, double x, double y) {
    // The picture's own size sets the size on paper, and 65 by 66 stands in when the reader cannot
    // tell it: 65 * 15 = 975 twips by 990. The scaled size has to be set before read(), and it
    // only adds detail, since drawImage fits the larger image into the same rectangle.
    QImageReader reader(path);
    const QSize own = reader.size().isValid() ? reader.size() : QSize(65, 66);
    reader.setScaledSize(own * 4);
    const QImage image = reader.read();
    if (image.isNull()) CV_RAISE(Err::OperationFailed, QStringLiteral("Missing picture ") + path);
    page.painter().drawImage(QRectF(x, y, own.width() * 15.0, own.height() * 15.0), image);
}

// A missing row gives empty text, so a form can be printed without testing for the team at each
// field.
QString Field(const std::optional<QVariantMap>& row, const char* name) {
    return row ? NullToText(row->value(QString::fromLatin1(name))) : QString();
}

// The height in twips of one line of the roster form. The heading, the player rows and the footing
// also pass it to DrawTableLines as a plain 270, so a change has to reach those calls too.
constexpr double LineH = 270;

// Prints value on the blank line[start, end) (a run of underscores) of a form
// line printed at x in 8-point plain type: from the blank's start, cut to its
// width, so that it never runs over the label after it.
void FillBlank(const QString& line, qsizetype start, qsizetype end, double x, double y,
               const QString& value) {
    // The font is set before anything is measured, because TextWidth depends on it: the blank's
    // position is the width of the text to its left, which is right only in the type the line was
    // printed in.
    PrintPage& page = CurrentPrintPage();
    page.FontSize = 8;
    page.FontBold = page.FontItalic = page.FontUnderline = false;
    const double from = x + page.TextWidth(line.left(start));
    const double width = page.TextWidth(line.mid(start, end - start));
    // The value starts 30 twips inside the blank and is clipped to 60 less than its width, which
    // leaves 30 free at either end.
    PrintAt(ClipText(value, width - 60), 8, from + 30, y, 0, 0);
}

// Draws everything above the first player row, and is called once for each page. It places the
// table headings by column, so PrintFrame.ColPos has to be filled before the first call.
void OfficialHeading(const OpenedFor& on) {
    PrintFrameState& f = PrintFrame;
    PrintPage& page = CurrentPrintPage();
    DrawEmblem(page, QStringLiteral(":/reports/emblem1.svg"), f.PageLeft, f.PageTop);
    DrawEmblem(page, QStringLiteral(":/reports/emblem2.svg"), f.PageRight - 2780, f.PageTop);
    page.FontName = QStringLiteral("Arial Black");
    PrintAt(QStringLiteral("Quenmoor YOUTH SOCCER ASSOCIATION, INC."), 14, f.PageLeft + f.PageMidX,
            f.PageTop + 300, 1, 2);
    page.DrawWidth = 3;
    page.FontName = QStringLiteral("Arial");

    const auto team = ReadRow(QStringLiteral("Teams"), {{"TeamNo", on.TeamNo}});
    const double l = f.PageLeft;
    // Each form line in 8 points at y, its values on its blanks, in order.
    auto formLine = [&](const QString& line, double y, const QStringList& values) {
        PrintAt(line, 8, l, y, 0, 0);
        // Marks where the last blank ended, so that each value takes the next run of underscores.
        // In the first line "LEAGUE: " is 8 characters long, so the league goes to [8, 73); after
        // 26 characters of label the season goes to [99, 151). Values beyond the last blank are
        // dropped, and blanks beyond the last value stay bare.
        qsizetype at = 0;
        for (const QString& value : values) {
            const qsizetype start = line.indexOf(QLatin1Char('_'), at);
            if (start < 0) break;
            qsizetype end = start;
            while (end < line.size() && line.at(end) == QLatin1Char('_')) ++end;
            at = end;
            // The value is printed 30 twips higher than its line, so that it stands on the
            // underscores and not in them.
            FillBlank(line, start, end, l, y - 30, value);
        }
    };
    formLine(QStringLiteral("LEAGUE: ") + QString(65, '_') +
                 QStringLiteral(" OFFICIAL TEAM ROSTER FOR ") + QString(52, '_') +
                 QStringLiteral("SEASON"),
             1800, {Field(team, "League"), Field(team, "Season")});
    formLine(QStringLiteral("TEAM NAME: ") + QString(56, '_') + QStringLiteral(" CLUB NAME: ") +
                 QString(38, '_') + QStringLiteral("TEAM NUMBER: ") + QString(27, '_'),
             2160, {Field(team, "TeamName"), Field(team, "ClubName")});
    formLine(QStringLiteral("(  )BOYS TEAM OR (  )GIRLS TEAM:  TEAM AGE DIVISION ") +
                 QString(14, '_') + QStringLiteral("  TEAM COLORS:  JERSEY ") + QString(18, '_') +
                 QStringLiteral("  SHORTS ") + QString(12, '_') +
                 QStringLiteral(" ALTERNATE JERSEY ") + QString(11, '_'),
             2610,
             {Field(team, "AgeDivision"), Field(team, "JerseyColor"), Field(team, "ShortsColor"),
              Field(team, "AltColor")});
    // The offsets 90 and 1540 put the X between the brackets of the form line above, so they
    // depend on that line's wording and type size.
    if (Field(team, "Sex") == QLatin1String("B"))
        PrintAt(QStringLiteral("X"), 8, l + 90, 2610, 1, 0);
    else
        PrintAt(QStringLiteral("X"), 8, l + 1540, 2610, 1, 0);

    // The table in Arial at the form's 8 points.
    DrawTableLines(true, 1, 2970, 8, 270);
    const QStringList upper{"JERSEY", "PLAYER'S NAME", "PHONE", "STREET NUMBER AND NAME",
                            "ZIP",    "DATE OF"};
    // Column 0 holds the line numbers and has no heading, hence i + 1. The headings take two lines
    // of text: "DATE OF" here is completed by "BIRTH" in the lower list, while AGE stands only in
    // the lower one.
    for (int i = 0; i < upper.size(); ++i) PrintInColumn(upper[i], i + 1, 1, 3210);
    DrawTableLines(false, 1, 3240, 8, 270);
    const QList<std::pair<int, QString>> lower{
        {1, "NUMBER"}, {2, "FIRST NAME" + QString(20, ' ') + "LAST NAME"},
        {3, "NO."},    {5, "CODE"},
        {6, "BIRTH"},  {7, "AGE"}};
    for (const auto& [col, text] : lower) PrintInColumn(text, col, 1, 3375);
}

// Draws the coaches and the approval lines below a table of the given number of player rows. All
// positions follow from that number: with 18 rows the table closes at 3375 + 18 * 270 = 8235, the
// coaches' rows start at 8505, 8775 and 9045, and the approval texts stand at 9585.
void OfficialFooting(const OpenedFor& on, int lines) {
    PrintFrameState& f = PrintFrame;
    // The top of the first player row, which has to equal the top in PrintOfficialRoster, or the
    // footing would not meet the last row.
    constexpr double top = 3375;
    auto y = [&](int k) { return top + k * LineH; };
    DrawTableLines(true, 0, y(lines), 8, 0);
    const QStringList who{"COACH", "ASST COACH", "ASST COACH"};
    for (int c = 0; c < 3; ++c) {
        const double rowTop = y(lines + 1 + c);
        DrawTableLines(true, 0, rowTop, 6, 270);
        // The number makes the column name: for c = 0 the cells read TeamCoach1, TeamCoach1Phone,
        // TeamCoach1Add and TeamCoach1Zip.
        const QString n = QStringLiteral("TeamCoach%1").arg(c + 1);
        const Where team{{"TeamNo", on.TeamNo}};
        PrintInColumn(who[c], 1, 2, rowTop + LineH);
        PrintInCell(GetDBData(QStringLiteral("Teams"), team, n), 2, 0, rowTop + LineH);
        PrintInCell(GetDBData(QStringLiteral("Teams"), team, n + QStringLiteral("Phone")), 3, 1,
                    rowTop + LineH);
        PrintInCell(GetDBData(QStringLiteral("Teams"), team, n + QStringLiteral("Add")), 4, 0,
                    rowTop + LineH);
        PrintInCell(GetDBData(QStringLiteral("Teams"), team, n + QStringLiteral("Zip")), 5, 1,
                    rowTop + LineH);
    }
    DrawTableLines(true, 0, y(lines + 4), 6, 0);
    const double a = y(lines + 5);
    // The left edge of the phone column, 5930 twips from the page's left, is where the right-hand
    // approval block begins.
    const double e3 = f.ColPos[3];
    PrintAt(QStringLiteral("TEAM ROSTER CLUB APPROVAL"), 8, f.PageLeft, a, 0, 0);
    PrintAt(QStringLiteral("TEAM ROSTER APPROVED THROUGH LINE ") + QString(10, '_'), 8, e3, a, 0,
            0);
    PrintAt(QString(46, '_'), 8, f.PageLeft, a + 540, 0, 0);
    PrintAt(QString(44, '_'), 8, e3, a + 540, 0, 0);
    PrintAt(QStringLiteral("HEAD COACH"), 8, f.PageLeft + 500, a + 810, 0, 0);
    PrintAt(QStringLiteral("Date"), 8, f.PageLeft + 3000, a + 810, 0, 0);
    PrintAt(QStringLiteral("DISTRICT REPRESENTATIVE"), 8, e3 + 500, a + 810, 0, 0);
    PrintAt(QStringLiteral("Date"), 8, e3 + 3000, a + 810, 0, 0);
}

// A practice day's hours as the team keeps them ("6:00:00 PM-7:30:00 PM"),
// shown as every time of day is: "6:00 PM-7:30 PM". A part that is no time
// prints as it stands.
QString PracticeHours(const QString& stored) {
    // Only the first dash divides the text, and both parts are trimmed, so spaces round the dash
    // make no difference. Without a dash the whole text is treated as one time.
    const qsizetype dash = stored.indexOf(QLatin1Char('-'));
    if (dash < 0) return ShownTimeOfDayText(stored);
    return ShownTimeOfDayText(stored.left(dash).trimmed()) + QLatin1Char('-') +
           ShownTimeOfDayText(stored.mid(dash + 1).trimmed());
}

}  // namespace

void PrintOfficialRoster(const OpenedFor& on, bool lcIsPreview, QObject* owner) {
    Traced(QStringLiteral("PrintOfficialRoster"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        // Oldest first; players without a birth date last.
        QSqlQuery players = Exec(
            QStringLiteral("SELECT JerseyNo, PlayerFirstName, PlayerLastName, PhoneNo, Address, "
                           "ZipCode, BirthDate FROM Player WHERE TeamNo = ? ORDER BY "
                           "BirthDate IS NULL, BirthDate ASC, ") +
                NameOrder(QStringLiteral("PlayerLastName")) + QStringLiteral(", PlayerNo"),
            {on.TeamNo});
        // Also moves to the first player, which is why the loop below tests next() at its end. It
        // stands before SetPrinter so that a team without players never brings up the printer
        // dialog.
        if (!players.next()) return;
        if (!SetPrinter(2, owner, lcIsPreview)) return;
        // The job begins only once SetPrinter has agreed. An exception on the way, such as the one
        // for a missing emblem, skips job.end() and leaves the job to the guard's destructor.
        PrintJobGuard job;
        PrintFrameState& f = PrintFrame;
        // Nine edges for eight columns: column c runs from ColPos[c] to ColPos[c + 1], and
        // ColPos[8] is the right edge of the age column, 14170 twips from the left.
        f.ColPos = {f.PageLeft};
        for (double w : {350, 1260, 4320, 1440, 3800, 1000, 1000, 1000})
            f.ColPos.append(f.ColPos.last() + w);
        constexpr double top = 3375;

        OfficialHeading(on);
        // index is the row on the current page, counted from 0, and places the row; number is what
        // is printed before it, counted from 1. Both are raised before use, hence the start values
        // -1 and 0.
        int index = -1;
        int number = 0;
        do {
            ++index;
            ++number;
            const double rowTop = top + index * LineH;
            // Texts are placed by the bottom of their row and lines by its top. The third player
            // (index 2) has rowTop 3375 + 540 = 3915 and rowPos 4185, which is the next row's top.
            const double rowPos = top + (index + 1) * LineH;
            DrawTableLines(true, 0, rowTop, 8, 270);
            // Column 6 is BirthDate by its place in the SELECT list, so a column put in before it
            // would shift this number.
            const QDate born = StoredDate(players.value(6));
            PrintInColumn(QString::number(number) + QStringLiteral("."), 0, 0, rowPos);
            // Each text is kept inside its cell, on one line.
            PrintInCell(Text(players, "JerseyNo"), 1, 1, rowPos);
            PrintInCell(Text(players, "PlayerFirstName") + QStringLiteral("   ") +
                            Text(players, "PlayerLastName"),
                        2, 0, rowPos);
            PrintInCell(Text(players, "PhoneNo"), 3, 1, rowPos);
            PrintInCell(Text(players, "Address"), 4, 0, rowPos);
            PrintInCell(Text(players, "ZipCode"), 5, 1, rowPos);
            PrintInColumn(ShortDateText(born), 6, 1, rowPos);
            PrintInColumn(CalculateAge(born.isValid() ? QVariant(born) : QVariant()), 7, 1, rowPos);
            // The eighteenth row fills the page. The footing goes under it before NextPage, and
            // both counters go back to their start values, so the next player is printed in the
            // top row as "1.".
            if (number > 17) {
                number = 0;
                OfficialFooting(on, 18);
                NextPage();
                OfficialHeading(on);
                index = -1;
            }
        } while (players.next());
        while (number <= 18) {
            ++index;
            ++number;
            DrawTableLines(true, 0, top + index * LineH, 8, 270);
            PrintInColumn(QString::number(number) + QStringLiteral("."), 0, 0,
                          top + (index + 1) * LineH);
        }
        // index counts from 0, so index + 1 is the number of rows drawn on this page, and the
        // footing joins the last of them.
        OfficialFooting(on, index + 1);
        job.end();
    });
}

void PrintHandoutRoster(const OpenedFor& on, bool lcIsPreview, QObject* owner) {
    Traced(QStringLiteral("PrintHandoutRoster"), TraceParams({{"lcIsPreview", lcIsPreview}}), [&] {
        QSqlQuery players =
            Exec(QStringLiteral("SELECT JerseyNo, PlayerLastName, PlayerFirstName, PhoneNo, Email, "
                                "MomFirstName, MomLastName, DadFirstName, DadLastName FROM Player "
                                "WHERE TeamNo = ? ORDER BY ") +
                     NameOrder(QStringLiteral("PlayerLastName")) + QStringLiteral(", ") +
                     NameOrder(QStringLiteral("PlayerFirstName")) + QStringLiteral(", PlayerNo"),
                 {on.TeamNo});
        if (!players.next()) return;
        if (!SetPrinter(1, owner, lcIsPreview)) return;
        PrintJobGuard job;
        PrintFrameState& f = PrintFrame;
        f.ColPos = {f.PageLeft};
        // Six edges for five columns: 0, 1000, 4000, 6000, 8000 and 11300 twips from the left. The
        // coaches' table below uses the same edges from ColPos[1] on.
        for (double w : {1000, 3000, 2000, 2000, 3300}) f.ColPos.append(f.ColPos.last() + w);
        constexpr double h = 350;
        PrintPage& page = CurrentPrintPage();

        double y = 0;
        const auto team = ReadRow(QStringLiteral("Teams"), {{"TeamNo", on.TeamNo}});
        if (team) {
            const QString name = Field(team, "TeamName");
            PrintAt(name, 16, f.PageLeft + f.PageMidX, f.PageTop, 1, 0);
            y = f.PageTop + page.TextHeight(name) + 30;
            const QString season = Field(team, "Season");
            PrintAt(season + QStringLiteral(" (") + Field(team, "AgeDivision") +
                        Field(team, "Sex") + QStringLiteral(")"),
                    14, f.PageLeft + f.PageMidX, y, 1, 0);
            y += page.TextHeight(season) + 300;
            PrintAt(QStringLiteral("Practice Schedule:"), 14, f.PageLeft, y, 0, 0);
            const double step = page.TextHeight(QStringLiteral("Practice")) + 30;
            y += step;
            // The schedule holds one entry a day from Monday, divided by semicolons, each a flag
            // and the hours divided by a comma. "1,6:00:00 PM-7:30:00 PM;0,;1,5:00:00 PM-6:00:00
            // PM" prints Monday and Wednesday. y moves on only for a printed day, so skipped days
            // leave no gap, and entries after the fifth are ignored.
            const QString schedule = Field(team, "TeamPracticeSchedule");
            const QStringList days{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
            const QStringList entries = schedule.split(QLatin1Char(';'));
            for (int i = 0; i < entries.size() && i < days.size(); ++i) {
                const QStringList parts = entries[i].split(QLatin1Char(','));
                if (parts.value(0) != QLatin1String("1")) continue;
                PrintAt(days[i] + QStringLiteral(": ") + PracticeHours(parts.value(1)), 14,
                        f.PageLeft + 1440, y, 0, 0);
                y += step;
            }
            if (!schedule.contains(QLatin1Char('1'))) {
                PrintAt(QStringLiteral("No Practices Scheduled"), 14, f.PageLeft + 1440, y, 0, 0);
                y += step;
            }
        }
        y += 350;
        page.FontSize = 10;

        // The heading line, with its top at top, on the current page.
        auto headingRow = [&](double top) {
            // The current page is asked for at each call, because this also runs after NextPage,
            // while page above was taken on the first page.
            PrintPage& pg = CurrentPrintPage();
            pg.FontSize = 10;
            DrawTableLines(true, 0, top, 5, 350);
            PrintInColumn(QStringLiteral("No."), 0, 1, top + h);
            PrintInColumn(QStringLiteral("Player Name"), 1, 0, top + h);
            PrintInColumn(QStringLiteral("Phone"), 2, 1, top + h);
            PrintInColumn(QStringLiteral("Parents"), 3, 0, top + h);
            PrintInColumn(QStringLiteral("E-mail"), 4, 1, top + h);
            pg.DrawWidth = 3;
            HeavyRuleBelow(pg, f.ColPos[0], f.ColPos[5], top + h);
        };
        headingRow(y);

        // It counts lines, not players, since a row with wrapped parents takes several. Line k has
        // its top at y + k * h, where y is the top of the heading.
        int k = 0;  // the lines of the table on this page, below its heading
        do {
            const QString last = Text(players, "PlayerLastName");
            // A parent's last name is added only when it differs from the player's. For a player
            // named Lee, Ann Lee and Tom Park become "Ann/Tom Park".
            auto other = [&](const char* field) {
                const QString v = Text(players, field);
                return v.isEmpty() || v == last ? QString() : QStringLiteral(" ") + v;
            };
            QString p;
            const QString mom = Text(players, "MomFirstName");
            const QString dad = Text(players, "DadFirstName");
            if (!mom.isEmpty()) p = mom + other("MomLastName");
            if (!p.isEmpty() && !dad.isEmpty()) p += QStringLiteral("/");
            if (!dad.isEmpty()) p += dad + other("DadLastName");

            // The parents on one line, or wrapped inside their cell over
            // more lines (the row grows): a "/" that joins two parents starts
            // the second one on a line of its own.
            p = BreaksAsSpaces(p);
            // The width of the parents' cell less 70 twips: 2000 - 70 = 1930.
            const double inner = f.ColPos[4] - f.ColPos[3] - 70;
            const int slash = p.indexOf(QLatin1Char('/'));
            QStringList parents;
            if (CurrentPrintPage().TextWidth(p) <= inner)
                parents << p;
            else if (slash >= 0)
                parents << WrapText(p.left(slash + 1), inner) << WrapText(p.mid(slash + 1), inner);
            else
                parents << WrapText(p, inner);

            // A player whose lines would run past the bottom of the printable
            // box goes on at the top of a new page, under the heading again.
            if (k > 0 && y + (k + 1 + parents.size()) * h > f.PageBottom) {
                // Closes the table under line k before the page is turned. The test asks for k >
                // 0, so the first row under a heading is printed where it is, however tall, and no
                // page is left with a heading alone.
                DrawTableLines(true, 0, y + (k + 1) * h, 5, 0);
                NextPage();
                y = f.PageTop;
                k = 0;
                headingRow(y);
            }
            ++k;
            const double top = y + k * h;
            const double rowPos = top + h;
            for (int i = 0; i < parents.size(); ++i)
                PrintInColumn(parents[i], 3, 0, rowPos + i * h);
            PrintInCell(Text(players, "JerseyNo"), 0, 1, rowPos);
            PrintInCell(last + QStringLiteral(", ") + Text(players, "PlayerFirstName"), 1, 0,
                        rowPos);
            PrintInCell(Text(players, "PhoneNo"), 2, 1, rowPos);
            PrintInCell(Text(players, "Email"), 4, 0, rowPos);
            // The first row's top is the heavy rule below the headings.
            DrawTableLines(top > y + h, 0, top, 5, 350);
            for (int i = 1; i < parents.size(); ++i) {
                ++k;
                DrawTableLines(false, 0, top + i * h, 5, 350);
            }
        } while (players.next());

        DrawTableLines(true, 0, y + (k + 1) * h, 5, 0);
        // The coaches two empty lines below, or at the top of a page of
        // their own when they do not fit there.
        double coaches = y + (k + 4) * h;
        // The coaches' table is four lines high, a heading and three coaches, so it needs 4 * 350
        // = 1400 twips and is never split between pages.
        if (coaches + 4 * h > f.PageBottom) {
            NextPage();
            coaches = f.PageTop;
            // headingRow does not run on this page, so the type size has to be set here.
            CurrentPrintPage().FontSize = 10;
        }
        DrawTableLines(true, 1, coaches, 5, 350);
        PrintInColumn(QStringLiteral("Coaches"), 1, 0, coaches + h);
        PrintInColumn(QStringLiteral("Phone"), 2, 1, coaches + h);
        PrintInColumn(QStringLiteral("Alt Phone"), 3, 1, coaches + h);
        PrintInColumn(QStringLiteral("E-Mail"), 4, 1, coaches + h);
        CurrentPrintPage().DrawWidth = 3;
        HeavyRuleBelow(CurrentPrintPage(), f.ColPos[1], f.ColPos[5], coaches + h);
        for (int c = 1; c <= 3; ++c) {
            const double top = coaches + c * h;
            const QString n = QStringLiteral("TeamCoach%1").arg(c);
            // The first coach gets no line on top, because the heavy rule below the headings is
            // already there. Without a team row the cells stay empty, but the table is still
            // drawn.
            DrawTableLines(c > 1, 1, top, 5, 350);
            PrintInCell(team ? NullToText(team->value(n)) : QString(), 1, 0, top + h);
            PrintInCell(team ? NullToText(team->value(n + "Phone")) : QString(), 2, 1, top + h);
            PrintInCell(team ? NullToText(team->value(n + "Mobile")) : QString(), 3, 1, top + h);
            PrintInCell(team ? NullToText(team->value(n + "Email")) : QString(), 4, 0, top + h);
        }
        DrawTableLines(true, 1, coaches + 4 * h, 5, 0);
        job.end();
    });
}

}  // namespace corvane
