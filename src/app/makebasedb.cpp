// Builds the shipped drill book "BaseDB.db" from its readable source, a file
// of SQL INSERT statements: the DrillBook and DrillData tables are made as
// the program's own database makes them, the statements run in one
// transaction, and the result is checked before it replaces the output.
//
//     corvane_makebasedb basedrills.sql BaseDB.db
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

#include "foundation/database/schema.h"
#include "practice/drillcheck.h"

namespace {

// The statements of an SQL text: split at ";" outside quotes, "--" comments
// dropped.
QStringList splitStatements(const QString& text) {
    QStringList out;
    QString cur;
    // A doubled quote inside a literal flips this twice, so in 'O''Neil; x' the semicolon still
    // counts as quoted.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quoted && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The skip stops on the line break and the loop then steps past it, so one is put
            // back; otherwise the words on either side of the comment could join.
            cur += '\n';
            continue;
        }
        if (c == '\'') quoted = !quoted;
        if (!quoted && c == ';') {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

// Answers the exit code 1, so that a caller can report and return in one statement.
int fail(const QString& why) {
    std::fprintf(stderr, "corvane_makebasedb: %s\n", qPrintable(why));
    return 1;
}

int build(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + source);
    const QStringList statements = splitStatements(QString::fromUtf8(in.readAll()));

    // Everything is built in a file beside the target, so a failure before the final swap leaves
    // the existing output as it was. A leftover from an earlier run is removed first.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    QStringList problems;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "basedb");
        db.setDatabaseName(temp);
        if (!db.open()) return fail(db.lastError().text());
        QSqlQuery q(db);
        const QStringList create = corvane::SchemaStatements();
        const auto& tables = corvane::Schema();
        db.transaction();
        // Statements are matched to tables by position, so SchemaStatements and Schema must keep
        // the same order.
        for (size_t i = 0; i < tables.size(); ++i) {
            const QString name = QLatin1String(tables[i].name);
            if (name != "DrillBook" && name != "DrillData") continue;
            if (!q.exec(create[static_cast<qsizetype>(i)])) return fail(q.lastError().text());
        }
        for (const QString& s : statements) {
            // Comments are already dropped and the text trimmed, so INSERT has to be the very
            // first word.
            if (!s.startsWith(QStringLiteral("INSERT"), Qt::CaseInsensitive))
                return fail("only INSERT statements belong in the source: " + s.left(60));
            if (!q.exec(s)) return fail(q.lastError().text() + "\n" + s.left(200));
        }
        if (!db.commit()) return fail(db.lastError().text());
        problems = corvane::CheckDrillBook(db, true);
        // The query has to let go of the connection before it is closed, and the handle has to
        // leave its scope before removeDatabase.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("basedb");
    if (!problems.isEmpty()) {
        QFile::remove(temp);
        return fail(source + ":\n  " + problems.join("\n  "));
    }
    // QFile::rename does not overwrite, so the old output has to go first.
    QFile::remove(target);
    if (!QFile::rename(temp, target)) return fail("cannot write " + target);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first of the three.
    if (args.size() != 3) return fail("usage: corvane_makebasedb SOURCE.sql TARGET.db");
    return build(args[1], args[2]);
}
