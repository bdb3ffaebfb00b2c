/*
 * Builds the text keys of the tree's nodes and reads numbers back out of them. The builders join a
 * prefix, a number, a capital T and a second number; KeyLeadNumber and KeyTailNumber find that T
 * with Separator and turn the piece before or after it into a number with KeyNumber, raising an
 * error when either step fails. OwningTeamKey parses on its own and does not raise.
 */
#include "foundation/database/treekeys.h"

#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/errors.h"

namespace corvane {

namespace {

// Parses in 64 bits first, so a number such as 40000 reaches CheckedInt16 whole. Empty text or
// stray letters raise TypeMismatch.
qint16 KeyNumber(const QString& text) {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return CheckedInt16(n);
}

int Separator(const QString& key) {
    // The search starts at the second character, so the first T of "Time2001T5" is passed over and
    // the one at index 8 is found.
    const int sep = key.indexOf(QLatin1Char('T'), 1);
    if (sep < 0) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return sep;
}

}  // namespace

// Keys are joined piece by piece: a rebuild makes thousands of them.
QString TeamNodeKey(int teamNo) {
    return QLatin1String("Team") + QString::number(teamNo);
}
QString GameNodeKey(int gameNo, int teamNo) {
    return QLatin1Char('G') + QString::number(gameNo) + QLatin1Char('T') + QString::number(teamNo);
}
QString DetailNodeKey(const QString& prefix, int gameNo, int teamNo) {
    return prefix + QString::number(gameNo) + QLatin1Char('T') + QString::number(teamNo);
}
QString TournamentNodeKey(int teamNo, int tournamentNo) {
    return QLatin1Char('E') + QString::number(teamNo) + QLatin1Char('T') +
           QString::number(tournamentNo);
}
QString RoundNodeKey(int roundGameNo, int teamNo) {
    return QLatin1Char('R') + QString::number(roundGameNo) + QLatin1Char('T') +
           QString::number(teamNo);
}
QString RoundScoreKey(int roundGameNo, int teamNo) {
    return DetailNodeKey(QStringLiteral("Score"), roundGameNo, teamNo);
}
QString RoundTimeKey(int roundGameNo, int teamNo) {
    return DetailNodeKey(QStringLiteral("Time"), roundGameNo, teamNo);
}

void RaiseKeyNotUnique() {
    CV_RAISE(Err::KeyNotUnique, QStringLiteral("Key is not unique in collection"));
}

NodeKind NodeKindOf(const QString& key) {
    if (key.startsWith(QLatin1String("Team"))) return NodeKind::Team;
    if (key.startsWith(QLatin1Char('G'))) return NodeKind::Game;
    if (key.startsWith(QLatin1Char('E'))) return NodeKind::Tournament;
    if (key.startsWith(QLatin1Char('R'))) return NodeKind::Round;
    return NodeKind::Detail;
}

qint16 KeyLeadNumber(const QString& key) {
    const int sep = Separator(key);
    // Takes a single prefix letter off: "G12T5" gives 12, while "Date12T5" leaves "ate12" and
    // raises.
    return KeyNumber(key.mid(1, sep - 1));
}

qint16 KeyTailNumber(const QString& key) {
    return KeyNumber(key.mid(Separator(key) + 1));
}

QString OwningTeamKey(const QString& key) {
    if (key.startsWith(QLatin1String("Team"))) return key;
    // A tournament key leads with its team; every other key ends with it.
    const bool lead = key.startsWith(QLatin1Char('E'));
    // The last T is needed for "Time2001T5", whose first letter is a T too.
    const int sep = lead ? key.indexOf(QLatin1Char('T'), 1) : key.lastIndexOf(QLatin1Char('T'));
    if (sep < 1) return QString();
    bool ok = false;
    const int team = lead ? QStringView(key).mid(1, sep - 1).toInt(&ok)
                          : QStringView(key).mid(sep + 1).toInt(&ok);
    return ok ? TeamNodeKey(team) : QString();
}

QString TeamCaption(const QString& name, const QString& ageDivision, const QString& sex,
                    const QString& season) {
    return name + QStringLiteral(" (") + ageDivision + sex + QLatin1Char('-') + season +
           QLatin1Char(')');
}

QList<int> BracketPath(int firstRoundGame, int rounds) {
    QList<int> path;
    int game = firstRoundGame;
    for (int i = 0; i < rounds; ++i) {
        if (i > 0) {
            const int slot = game - (i - 1) * 100;
            // Whole-number division pairs the slots: 1 and 3 lead to slot 1 of the next column, 5
            // and 7 to slot 3. From game 5 over three rounds the path is 5, 103, 201.
            game = i * 100 + (slot / 4) * 2 + 1;
        }
        path << game;
    }
    return path;
}

int TreeLabelWidth(const QString& key) {
    return NodeKindOf(key) == NodeKind::Tournament
               ? TextWidth(QStringLiteral("TournamentInfo"), QStringLiteral("TournamentName"))
               : 0;
}

}  // namespace corvane
