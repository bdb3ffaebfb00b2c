/*
 * Builds the date and time pickers, each with the object name the caller gives it, and works out
 * the date format they show.
 */
#include "schedule/qtpickers.h"

#include <QDateEdit>
#include <QLocale>
#include <QTimeEdit>

namespace corvane {

// "M/d/yy" becomes "M/d/yyyy". A format that already has "yyyy" must be passed over, as replacing
// each "yy" in it would give eight letters.
QString PickerDateFormat() {
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A two-digit year would read back a century off; show all four digits.
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

QDateEdit* MakeDatePicker(QWidget* parent, const QString& name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(PickerDateFormat());
    d->setMinimumDate(QDate(1900, 1, 1));
    return d;
}

QTimeEdit* MakeTimePicker(QWidget* parent, const QString& name) {
    auto* t = new QTimeEdit(parent);
    t->setObjectName(name);
    t->setDisplayFormat(QStringLiteral("hh:mm AP"));
    return t;
}

}  // namespace corvane
