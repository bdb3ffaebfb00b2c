#pragma once
// The date and time pickers of the schedule's windows: a date in the
// locale's short form with a four-digit year and a calendar to pick from, a
// time of day as "hh:mm AM/PM".
#include <QString>

class QDateEdit;
class QTimeEdit;
class QWidget;

namespace corvane {

QDateEdit* MakeDatePicker(QWidget* parent, const QString& name);
QTimeEdit* MakeTimePicker(QWidget* parent, const QString& name);

// The locale's short date form with a four-digit year ("M/d/yyyy").
QString PickerDateFormat();

}  // namespace corvane
