#pragma once
// One panel of the main window's status bar: a label whose text, when
// longer than the panel, ends in an ellipsis short of the panel's right edge,
// so that it never runs into the panel beside it. text() keeps the whole text.
#include <QLabel>

namespace corvane {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane
