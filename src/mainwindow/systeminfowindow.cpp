/*
 * Gathers facts about the program, system, screens and files into headed sections, then shows them
 * in a two-column tree in a modal dialog. GatherSystemInfo reads everything afresh and knows
 * nothing of widgets; the constructor calls it once and turns each section into a bold heading
 * with its items beneath. From then on the tree holds the only copy, and text() reads its lines
 * back from there, so they match what is on screen.
 */
#include "mainwindow/systeminfowindow.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "version.h"

namespace corvane {

namespace {

QString size(qint64 bytes) {
    // The traditional format counts in 1024s with one decimal: 1536 bytes come out as 1.5 kB in an
    // English locale.
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// A file's path and, when it is there, its size; else that it is not there yet.
QString fileLine(const QString& path) {
    const QFileInfo fi(path);
    // An empty path is no file at all, so it must not reach the "not made yet" line, which would
    // show no name.
    if (path.isEmpty()) return QStringLiteral("(none)");
    if (!fi.exists()) return QDir::toNativeSeparators(path) + QStringLiteral(" (not made yet)");
    return QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), size(fi.size()));
}

// The file behind the connection (it is opened by a "file:" address).
QString databaseFile(const QSqlDatabase& db) {
    // An empty result stands for no open database; the caller shows that as "(none open)" and
    // leaves out the disk line.
    if (!db.isValid() || !db.isOpen()) return QString();
    QSqlQuery q(db);
    // SQLite lists each database of the connection as number, name and file. Attached ones have
    // names of their own, so the row named "main" is picked; its file is empty for a database held
    // in memory.
    if (q.exec(QStringLiteral("PRAGMA database_list")))
        while (q.next())
            if (q.value(1).toString() == QLatin1String("main")) return q.value(2).toString();
    return QString();
}

}  // namespace

QList<SystemInfoSection> GatherSystemInfo() {
    QList<SystemInfoSection> out;
    const QLocale loc = QLocale::system();

    SystemInfoSection program{QStringLiteral("Program"), {}};
    program.items.append({QStringLiteral("Name"), QLatin1String(version::Title)});
    program.items.append({QStringLiteral("Version"), QStringLiteral("%1.%2.%3")
                                                         .arg(version::Major)
                                                         .arg(version::Minor)
                                                         .arg(version::Revision)});
    // qVersion() is the library loaded at run time, QT_VERSION_STR the one compiled against; the
    // two can differ when Qt is a shared library.
    program.items.append({QStringLiteral("Qt version"),
                          QStringLiteral("%1 (built with %2)")
                              .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR))});
    out << program;

    SystemInfoSection system{QStringLiteral("System"), {}};
    system.items.append({QStringLiteral("System"), QSysInfo::prettyProductName()});
    system.items.append({QStringLiteral("Kernel"),
                         QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()});
    system.items.append({QStringLiteral("Architecture"), QSysInfo::currentCpuArchitecture()});
    QStringList names{loc.nativeLanguageName(), loc.nativeTerritoryName()};
    // A locale may lack either native name. Dropping the empty ones avoids a stray comma, and with
    // none left the code stands alone: "de_DE (Deutsch, Deutschland)", or just "C".
    names.removeAll(QString());
    system.items.append({QStringLiteral("Locale"),
                         names.isEmpty()
                             ? loc.name()
                             : QStringLiteral("%1 (%2)").arg(loc.name(), names.join(", "))});
    out << system;

    SystemInfoSection screens{QStringLiteral("Screens"), {}};
    const QList<QScreen*> all = QGuiApplication::screens();
    for (int i = 0; i < all.size(); ++i) {
        const QScreen* s = all[i];
        // Geometry is in device-independent pixels: a panel 3840 pixels wide at scale 2 is listed
        // as 1920, which is why the scale stands on the same line. The position is that on the
        // virtual desktop and can be negative.
        const QRect g = s->geometry();
        screens.items.append(
            {QStringLiteral("Screen %1").arg(i + 1),
             QStringLiteral("%1: %2 x %3 at (%4, %5), %6 dpi, scale %7%8")
                 .arg(s->name().isEmpty() ? QStringLiteral("(no name)") : s->name())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(qRound(s->logicalDotsPerInch()))
                 .arg(s->devicePixelRatio())
                 .arg(s == QGuiApplication::primaryScreen() ? QStringLiteral(", main screen")
                                                            : QString())});
    }
    // Keeps the heading from standing over nothing when no screen is connected.
    if (all.isEmpty()) screens.items.append({QStringLiteral("Screen"), QStringLiteral("(none)")});
    out << screens;

    SystemInfoSection files{QStringLiteral("Files"), {}};
    const QSqlDatabase db = DbConnection();
    const QString dbPath = databaseFile(db);
    files.items.append({QStringLiteral("Database"),
                        dbPath.isEmpty() ? QStringLiteral("(none open)") : fileLine(dbPath)});
    if (!dbPath.isEmpty()) {
        // The volume is looked up by the database's folder. bytesAvailable() is what this user may
        // still write, which can be less than the space free on the disk.
        const QStorageInfo disk(QFileInfo(dbPath).absolutePath());
        if (disk.isValid())
            files.items.append({QStringLiteral("Free disk space"),
                                QStringLiteral("%1 of %2 on %3")
                                    .arg(size(disk.bytesAvailable()), size(disk.bytesTotal()),
                                         QDir::toNativeSeparators(disk.rootPath()))});
    }
    files.items.append({QStringLiteral("Data folder"),
                        App.DataFolder.isEmpty() ? QStringLiteral("(none)")
                                                 : QDir::toNativeSeparators(App.DataFolder)});
    files.items.append({QStringLiteral("Settings file"), fileLine(SettingsFilePath())});
    files.items.append({QStringLiteral("Error log"), fileLine(ErrorLogFile())});
    out << files;
    return out;
}

SystemInfoWindow::SystemInfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSystemInfo");
    setWindowTitle(QStringLiteral("System Information"));
    // Takes away the title bar's question mark button, as no item here has "What's This" help.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    tvwInfo = new QTreeWidget(this);
    tvwInfo->setObjectName("tvwInfo");
    tvwInfo->setColumnCount(2);
    tvwInfo->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    tvwInfo->setRootIsDecorated(false);
    tvwInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long paths lose their middle, so the drive and the file name both stay readable; the tooltip
    // set on each row holds the whole value.
    tvwInfo->setTextElideMode(Qt::ElideMiddle);
    for (const SystemInfoSection& s : GatherSystemInfo()) {
        auto* head = new QTreeWidgetItem(tvwInfo, {s.heading});
        QFont bold = head->font(0);
        bold.setBold(true);
        head->setFont(0, bold);
        // Works because the heading was created with the tree as its parent: spanning, like
        // expanding, has no effect on an item outside a tree.
        head->setFirstColumnSpanned(true);
        for (const auto& [item, value] : s.items) {
            auto* row = new QTreeWidgetItem(head, {item, value});
            row->setToolTip(1, value);
        }
        head->setExpanded(true);
    }
    // Measured after the rows are in, since the width comes from their texts; the 24 pixels added
    // keep the items clear of the values.
    tvwInfo->resizeColumnToContents(0);
    tvwInfo->setColumnWidth(0, tvwInfo->columnWidth(0) + 24);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName("cmdClose");
    // Enter closes the window too.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* v = new QVBoxLayout(this);
    v->addWidget(tvwInfo, 1);
    v->addLayout(buttons);
    resize(760, 460);
}

void SystemInfoWindow::ShowModal(QWidget* parent) {
    // The dialog lives on the stack: exec() blocks until it is closed, then it goes together with
    // its child widgets.
    SystemInfoWindow w(parent);
    w.exec();
}

QString SystemInfoWindow::text() const {
    QString out;
    for (int i = 0; i < tvwInfo->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* head = tvwInfo->topLevelItem(i);
        // A heading takes a line of its own and its items follow indented by two spaces, such as
        // "System" and then "  Architecture: x86_64".
        out += head->text(0) + QLatin1Char('\n');
        for (int c = 0; c < head->childCount(); ++c)
            out +=
                QStringLiteral("  %1: %2\n").arg(head->child(c)->text(0), head->child(c)->text(1));
    }
    return out;
}

}  // namespace corvane
