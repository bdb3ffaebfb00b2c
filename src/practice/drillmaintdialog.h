#pragma once
// The drill book window "Drill Maintenance": the list of drills, the texts,
// type and diagram of the drill loaded, the figure palette, the bench, the
// line tools, and the "Drill" and "SortBy" menus. Shown modally; each
// opening starts afresh.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "practice/drillbook.h"
#include "practice/drillfieldeditor.h"

namespace corvane {

class DrillFieldWidget;
class PaletteFigure;

class DrillMaintDialog : public QDialog {
    Q_OBJECT
public:
    explicit DrillMaintDialog(QWidget* parent = nullptr);
    ~DrillMaintDialog() override;

    // Controls, named as the window names them.
    QComboBox* DrillList;
    QRadioButton* optDrillType[2];
    QComboBox* txtDiscipline;
    QComboBox* txtStage;
    QPlainTextEdit* txtDescription;
    QPlainTextEdit* txtExplanation;
    QPlainTextEdit* txtDevelopment;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QLabel* lblupdate;
    DrillFieldWidget* PracticeField;
    QList<PaletteFigure*> Gnome;
    QLabel* Garbage;
    QToolButton* chkLine[5] = {};      // 2 to 4
    QToolButton* chkPassType[3] = {};  // 0 to 2
    QCheckBox* chkGrid;
    QPushButton* ClearPass;
    QTimer* DrillSwitchTmr;
    QMenu* DrillMenu;
    QAction* DrillMenuNew;
    QAction* DrillMenuCopy;
    QAction* DrillMenuDel;
    QAction* DrillMenuUpdate;
    QAction* DrillMenuClose;
    QMenu* SortMnu;
    QAction* Sort[3];

    // The window's state.
    qint16 DrillTypeFilter = BothTypes;
    qint16 CurrentDrillType = Techniques;
    DrillFieldEditor& field() { return editor_; }
    // The drill whose texts and diagram the window shows; 0 for none.
    qint32 loadedDrill() const { return loaded_; }
    // The DrillID of the selected list entry; 0 for none.
    qint32 selectedDrill() const;
    // The drill shown differs from what was loaded or last saved (its texts,
    // type or diagram). A system drill, which cannot be saved, never does.
    bool isChanged() const;

    // Handlers and procedures of the window.
    void FillDrillList(qint32 ActiveIndex, qint16 filter);
    void DrillSwitchTmr_Timer();
    void SetDiscipline(int index);
    void optDrillType_Click(int index);
    void Sort_Click(int index);
    void OKButton_Click();
    void chkLine_Click(int index);
    void chkPassType_Click(int index);
    void chkGrid_Click();
    void ClearPass_Click();
    void ClearPracticeField();
    void DrillMenuNew_Click();
    void DrillMenuCopy_Click();
    void DrillMenuDel_Click();
    void DrillMenuUpdate_Click();

    // Where a figure being dragged was let go (global position).
    void FigureReleased(QPoint global);

    // Close, Drill > Close, Escape and the close box: asks first when the
    // drill shown has changes.
    void reject() override;

private:
    // Before the drill shown is left (another drill picked, a new one made,
    // the list sorted, the window closed): when it has changes, asks to save
    // them. False when the coach stays with it: Cancel, or a save that failed.
    bool leaveShownDrill();
    // What the window shows now is the drill as stored.
    void markShown();
    QWidget* buildTexts();
    QWidget* buildField();
    void setLock(qint32 drillId);
    void selectType(int index);
    DrillRecord recordFromBoxes() const;

    QButtonGroup* typeGroup_ = nullptr;
    DrillFieldEditor editor_;
    qint32 loaded_ = 0;
    std::optional<DrillRecord> record_;
    DrillRecord shown_;  // the boxes as loaded or last saved
    DrillDiagram shownDiagram_;
};

// Shows the drill book window modally over parent; for the main window's
// Team > Practice Drills and the practice planner's Drills button.
void ShowDrillBook(QWidget* parent);

}  // namespace corvane
