#pragma once
// What the mouse does on the drill field, in twips of the field: figures
// dragged from the palette, moved, or put on the bench; rectangles, straight
// lines and curves drawn with the left button. The window's canvas turns its
// mouse events into these calls and draws scene() with DrawFieldScene().
#include <QPointF>
#include <memory>

#include "foundation/print/printpage.h"
#include "practice/drilldiagram.h"

namespace corvane {

class DrillFieldEditor;

// One tool for the left button on the field: press, moves, release.
class FieldTool {
public:
    virtual ~FieldTool() = default;
    virtual void press(DrillFieldEditor& e, QPointF at) = 0;
    // held: the left button is down.
    virtual void move(DrillFieldEditor& e, QPointF at, bool held) = 0;
    virtual void release(DrillFieldEditor& e, QPointF at) = 0;
};

// A shape being drawn, shown over the field until it is stored.
struct RubberBand {
    qint16 kind = NoLine;  // NoLine: nothing shown
    QPointF start, end, mid;
    bool curve = false;  // the curve through mid, on the chord start-end
};

// A figure on its way to somewhere: from the palette or moved off its place.
struct FigureDrag {
    bool active = false;
    bool fromPalette = false;
    int base = 0;   // palette index
    int index = 0;  // the figure being moved (1-based); 0 for a new one
    QPointF at;     // where the pointer is, field twips
    bool overField = false;
};

class DrillFieldEditor {
public:
    DrillFieldEditor();
    ~DrillFieldEditor();

    DrillDiagram diagram;
    bool gridShown = false;
    const int cellWidth;
    const int cellHeight;

    // The line tools' choices.
    qint16 CurrentLineKind = NoLine;
    qint16 CurrentPassType = RunLine;
    // The line tools' state.
    QPointF drawStart;
    QPointF drawEnd{-1, -1};
    bool CurvePending = false;
    bool CurveJustPlaced = false;
    RubberBand band;
    FigureDrag drag;

    // Chooses the kind of line; a rectangle is always solid, a line or curve
    // takes the pass type whose button is checked. A curve still waiting for
    // its middle point is dropped.
    void chooseLineKind(qint16 kind, qint16 checkedPassType);
    void choosePassType(qint16 passType) { CurrentPassType = passType; }

    // The left button on the field. A press on a placed figure picks it up
    // (unless a curve waits for its middle point); elsewhere it goes to the
    // tool of the chosen line kind.
    void press(QPointF at);
    void move(QPointF at, bool held);
    void release(QPointF at);

    // The figure whose picture lies under at, the one placed last on top;
    // 0 for none. skip: a figure not to count (1-based).
    int figureAt(QPointF at, int skip = 0) const;

    // Figure drags. A new figure from palette index base; a placed one.
    void beginPaletteDrag(int base);
    void beginFigureMove(int index);
    // The pointer moved during a drag (field twips, inside the field or not).
    void dragTo(QPointF at, bool overField);
    // Drops on the field at (x, y): a new figure is added, a moved one
    // placed, each centred on the drop point or, with the grid shown, on the
    // nearest grid point. Over another figure nothing is added and a moved
    // figure goes back. Answers the figure placed (1-based), 0 for none.
    int dropOnField(QPointF at);
    // Drops on the bench: a moved figure is removed, the later ones move
    // down one number. A new figure is not added.
    void dropOnBench();
    // Dropped anywhere else: a moved figure goes back where it was.
    void cancelDrag();

    // Removes every line and drops a curve in progress (figures stay).
    void clearLines();
    // Removes every line and figure and ends whatever was in progress.
    void clearField();
    // The shape in progress is dropped (another drill is loaded, the kind changes).
    void dropPending();

private:
    void appendLine(qint16 kind, QPointF end, QPointF mid);
    FieldTool* toolFor(qint16 kind);
    friend class BandTool;
    friend class CurveTool;
    std::unique_ptr<FieldTool> rectangle_, straight_, curve_;
    FieldTool* pressed_ = nullptr;  // the tool that took the last press
    bool movingOnField_ = false;    // a press on a figure began a move
};

// The field as the window shows it: background, grid, lines, figures (a
// figure being moved hidden), the rubber band and the figure being dragged.
void DrawFieldScene(PrintPage& page, const DrillFieldEditor& editor);

}  // namespace corvane
