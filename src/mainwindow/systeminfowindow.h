#pragma once
// "System Information": what the program runs on and where it keeps its
// files, gathered by the program itself (no outside tool): the system and
// its kernel, the Qt version, the screens, the locale, the database file
// with its size and the free disk space beside it, the settings file and
// the error log. Read-only; shown from the about box.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace corvane {

// The window's lines: a heading ("System", "Screens", "Files") with its
// items and their values, in the order shown.
struct SystemInfoSection {
    QString heading;
    QList<QPair<QString, QString>> items;
};
QList<SystemInfoSection> GatherSystemInfo();

class SystemInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit SystemInfoWindow(QWidget* parent = nullptr);
    // Shows the window and returns when the coach has closed it.
    static void ShowModal(QWidget* parent);

    QTreeWidget* tvwInfo;
    QPushButton* cmdClose;

    // The whole list as plain text, one "item: value" a line.
    QString text() const;
};

}  // namespace corvane
