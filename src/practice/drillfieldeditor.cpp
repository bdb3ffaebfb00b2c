/*
 * Turns mouse input on the drill field into changes of the diagram. A press goes to a figure under
 * the pointer if there is one, otherwise to the tool of the chosen line kind; moves and releases
 * then follow whichever took the press. The tools keep their half-drawn state in the editor, not
 * in themselves, and a line enters the diagram only when it is complete. A dragged figure likewise
 * stays where it is in the list until a drop. The scene function paints the diagram together with
 * this unfinished state.
 */
#include "practice/drillfieldeditor.h"

#include <QRectF>
#include <cmath>

#include "practice/drilldrawing.h"
#include "practice/linegeometry.h"

namespace corvane {

namespace {

// Lines are numbered in 16 bits.
constexpr qsizetype MaxLines = 32768;
// One fewer than the lines, because figures are numbered from 1: both runs end at 32767.
constexpr qsizetype MaxFigures = 32767;

}  // namespace

// A rectangle or a straight line: pressed at one end, dragged, stored at the
// release.
class BandTool : public FieldTool {
public:
    explicit BandTool(qint16 kind) : kind_(kind) {}
    void press(DrillFieldEditor& e, QPointF at) override {
        e.drawStart = at;
        e.drawEnd = {-1, -1};
        e.band = {};
    }
    void move(DrillFieldEditor& e, QPointF at, bool held) override {
        // Without the button down there is no band to stretch; only the curve tool uses such
        // moves.
        if (!held) return;
        e.drawEnd = at;
        e.band = {kind_, e.drawStart, at, {}, false};
    }
    void release(DrillFieldEditor& e, QPointF at) override {
        e.drawEnd = at;
        // The band goes as the finished line arrives, so the next painting does not show both.
        e.band = {};
        // These kinds have no middle point, so zeros are stored for it.
        e.appendLine(kind_, at, {0, 0});
    }

private:
    qint16 kind_;
};

class RectangleTool : public BandTool {
public:
    RectangleTool() : BandTool(RectangleLine) {}
};

class StraightLineTool : public BandTool {
public:
    StraightLineTool() : BandTool(StraightLine) {}
};

// A curve: the chord is dragged like a line; after its release the middle
// point follows the mouse until the next press places it.
class CurveTool : public FieldTool {
public:
    void press(DrillFieldEditor& e, QPointF at) override {
        // Second press of a curve. drawStart and drawEnd still hold the chord, and this point
        // becomes the middle: a chord from (1000, 1000) to (2000, 1000) and a press at (1500, 600)
        // store M as (1500, 600).
        if (e.CurvePending) {
            e.CurvePending = false;
            // The button is still down. Without this flag the coming release would be taken as the
            // end of a new chord.
            e.CurveJustPlaced = true;
            e.band = {};
            e.appendLine(CurveLine, e.drawEnd, at);
            return;
        }
        e.drawStart = at;
        e.drawEnd = {-1, -1};
        e.CurveJustPlaced = false;
        e.band = {};
    }
    void move(DrillFieldEditor& e, QPointF at, bool held) override {
        // Tested before held, since the middle point follows the mouse with the button up.
        if (e.CurvePending) {
            e.band = {CurveLine, e.drawStart, e.drawEnd, at, true};
        } else if (held && !e.CurveJustPlaced) {
            // The chord shows as a straight line until its release. While the placing press is
            // still held, nothing is shown.
            e.band = {StraightLine, e.drawStart, at, {}, false};
        }
    }
    void release(DrillFieldEditor& e, QPointF at) override {
        e.band = {};
        // The flag stays set after this release; the press that starts the next chord clears it.
        if (e.CurveJustPlaced) return;
        // A chord of no length gives no curve.
        if (at == e.drawStart) return;
        // Kept for the second press, which hands it to appendLine as the end of the curve.
        e.drawEnd = at;
        e.CurvePending = true;
    }
};

DrillFieldEditor::DrillFieldEditor()
    : cellWidth(GridCellWidth()),
      cellHeight(GridCellHeight()),
      rectangle_(std::make_unique<RectangleTool>()),
      straight_(std::make_unique<StraightLineTool>()),
      curve_(std::make_unique<CurveTool>()) {}

DrillFieldEditor::~DrillFieldEditor() = default;

// The editor keeps ownership of the tool. NoLine and unknown kinds give null, so a press on empty
// field then draws nothing.
FieldTool* DrillFieldEditor::toolFor(qint16 kind) {
    switch (kind) {
        case RectangleLine:
            return rectangle_.get();
        case StraightLine:
            return straight_.get();
        case CurveLine:
            return curve_.get();
        default:
            return nullptr;
    }
}

void DrillFieldEditor::chooseLineKind(qint16 kind, qint16 checkedPassType) {
    // A new kind abandons a half-drawn curve. Choosing the same kind again keeps it, and it takes
    // the pass type in force when it is placed.
    if (kind != CurrentLineKind) dropPending();
    CurrentLineKind = kind;
    CurrentPassType = kind == RectangleLine ? RunLine : checkedPassType;
}

void DrillFieldEditor::appendLine(qint16 kind, QPointF end, QPointF mid) {
    // A full diagram drops the new line silently; the highest index reached is 32767.
    if (diagram.lines.size() >= MaxLines) return;
    DrillLine l;
    l.LineKind = kind;
    l.PassType = CurrentPassType;
    l.x1 = static_cast<float>(drawStart.x());
    l.y1 = static_cast<float>(drawStart.y());
    l.x2 = static_cast<float>(end.x());
    l.y2 = static_cast<float>(end.y());
    l.Mx = static_cast<float>(mid.x());
    l.My = static_cast<float>(mid.y());
    diagram.lines.append(l);
}

int DrillFieldEditor::figureAt(QPointF at, int skip) const {
    // Searches from the last figure back, because later figures are painted on top and the visible
    // one should be found first. Answers a 1-based number, 0 for none.
    for (qsizetype k = diagram.figures.size(); k >= 1; --k) {
        if (k == skip) continue;
        const DrillFigure& f = diagram.figures[k - 1];
        if (QRectF(f.left, f.top, FigureSize, FigureSize).contains(at)) return int(k);
    }
    return 0;
}

void DrillFieldEditor::press(QPointF at) {
    pressed_ = nullptr;
    // The middle of a pending curve may fall on a figure; without this test that press would pick
    // the figure up instead of placing the curve.
    const bool placingMiddle = CurvePending && CurrentLineKind == CurveLine;
    if (!placingMiddle) {
        if (const int k = figureAt(at)) {
            beginFigureMove(k);
            // Sets the position at once, so the figure is painted centred on the pointer before
            // any move. pressed_ stays null, which keeps the coming release away from the line
            // tools.
            dragTo(at, true);
            return;
        }
    }
    pressed_ = toolFor(CurrentLineKind);
    if (pressed_) pressed_->press(*this, at);
}

void DrillFieldEditor::move(QPointF at, bool held) {
    if (drag.active) {
        dragTo(at, true);
        return;
    }
    // With the button held, only the tool that saw the press may follow. With it up, the current
    // tool gets the move, which is how a pending curve bends.
    if (FieldTool* t = toolFor(CurrentLineKind); t && (held ? pressed_ == t : true)) {
        t->move(*this, at, held);
    }
}

void DrillFieldEditor::release(QPointF at) {
    FieldTool* t = pressed_;
    pressed_ = nullptr;
    // Does not end a figure drag; that takes a drop or cancelDrag. A release whose press belonged
    // to another tool is ignored.
    if (t && t == toolFor(CurrentLineKind)) t->release(*this, at);
}

void DrillFieldEditor::beginPaletteDrag(int base) {
    drag = {};
    drag.active = true;
    drag.fromPalette = true;
    drag.base = base;
}

void DrillFieldEditor::beginFigureMove(int index) {
    // A bad number leaves an earlier drag as it was.
    if (index < 1 || index > diagram.figures.size()) return;
    drag = {};
    drag.active = true;
    drag.index = index;
    drag.base = diagram.figures[index - 1].base;
}

void DrillFieldEditor::dragTo(QPointF at, bool overField) {
    drag.at = at;
    drag.overField = overField;
}

int DrillFieldEditor::dropOnField(QPointF at) {
    if (!drag.active) return 0;
    // The drag is copied and cleared before the checks, so it ends even when the drop is refused.
    const FigureDrag d = drag;
    drag = {};
    // Over another figure the drop lands on that figure, which takes nothing.
    if (figureAt(at, d.index)) return 0;
    const double size = d.fromPalette ? PaletteFigureSize : FigureSize;
    double left = at.x() - size / 2;
    double top = at.y() - size / 2;
    if (gridShown) {
        // The centre snaps to a grid crossing, not the corner. A moved figure dropped at x = 1300
        // with cells of 506 goes to 3 * 506 = 1518, so its left edge is 1518 - 182.5 = 1335.5.
        left = std::nearbyint(at.x() / cellWidth) * cellWidth - size / 2;
        top = std::nearbyint(at.y() / cellHeight) * cellHeight - size / 2;
    }
    if (d.fromPalette) {
        if (diagram.figures.size() >= MaxFigures) return 0;
        diagram.figures.append({d.base, static_cast<float>(left), static_cast<float>(top)});
        return int(diagram.figures.size());
    }
    // The number was checked when the move began, so the list must not shrink during a drag.
    // Changing the figure in place keeps its number and its layer.
    DrillFigure& f = diagram.figures[d.index - 1];
    f.left = static_cast<float>(left);
    f.top = static_cast<float>(top);
    return d.index;
}

void DrillFieldEditor::dropOnBench() {
    const FigureDrag d = drag;
    drag = {};
    // A palette drag ends here without effect. Removing a figure moves the later ones down: with 2
    // gone, figure 3 becomes 2.
    if (d.active && !d.fromPalette && d.index >= 1 && d.index <= diagram.figures.size())
        diagram.figures.removeAt(d.index - 1);
}

void DrillFieldEditor::cancelDrag() {
    drag = {};
}

// Forgets an unfinished line, including its press, so the release still to come stores nothing.
// Stored lines and a figure drag are not touched.
void DrillFieldEditor::dropPending() {
    CurvePending = false;
    CurveJustPlaced = false;
    drawEnd = {-1, -1};
    band = {};
    pressed_ = nullptr;
}

void DrillFieldEditor::clearLines() {
    diagram.lines.clear();
    dropPending();
}

void DrillFieldEditor::clearField() {
    diagram = {};
    // The drag's figure number would point into the emptied list.
    drag = {};
    dropPending();
}

void DrawFieldScene(PrintPage& page, const DrillFieldEditor& e) {
    QPainter& p = page.painter();
    p.fillRect(QRectF(0, 0, FieldWidth, FieldHeight), FieldColor);
    if (e.gridShown) DrawGridLines(page, FieldWidth, FieldHeight, e.cellWidth, e.cellHeight);
    // A figure being moved is still in the list at its old place, so it is hidden there and
    // painted at the pointer further down. A palette drag hides nothing.
    DrawDiagram(page, e.diagram, 0, 0, DiagramMedium::Field,
                e.drag.active && !e.drag.fromPalette ? e.drag.index : 0);
    const RubberBand& b = e.band;
    const QColor black(0, 0, 0);
    if (b.kind != NoLine) {
        if (b.curve) {
            SetLinePen(page, 1, e.CurrentPassType);
            DrawArcLine(page, b.start.x(), b.start.y(), b.end.x(), b.end.y(), b.mid.x(), b.mid.y(),
                        black);
        } else if (b.kind == RectangleLine) {
            SetLinePen(page, 1, 0);
            page.Box(b.start.x(), b.start.y(), b.end.x(), b.end.y(), black);
        } else {
            // Takes the same width and style as DrawDiagram gives a straight line, so the stroke
            // keeps its look when it is stored.
            SetLinePen(page, e.CurrentPassType == DottedPass ? 1 : 2, e.CurrentPassType);
            page.Line(b.start.x(), b.start.y(), b.end.x(), b.end.y(), black);
        }
    }
    // Painted last so that the dragged figure lies over everything else.
    if (e.drag.active && e.drag.overField) {
        page.Picture(e.drag.at.x() - FigureSize / 2, e.drag.at.y() - FigureSize / 2, FigureSize,
                     FigureSize, FigureImage(e.drag.base, DiagramMedium::Field));
    }
    SetLinePen(page, 1, 0);
}

}  // namespace corvane
