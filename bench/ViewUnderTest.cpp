/*
 * Sets up a real, shown map view over a dense level for benchmarks, plus the frame it reports to.
 * BenchViewFrame passes the view's scrolls, resizes and cell changes on to a real radar window, so
 * the radar paints too. The ViewUnderTest constructor runs in a set order: it starts the document,
 * fills its cells, builds the view, registers it with the hub, counts viewport paints, then sizes
 * the view and centres it at zoom 1.0. Each method that changes the view flushes pending events
 * afterwards, so its repaints happen before the method returns.
 */
#include "ViewUnderTest.h"

#include "DenseMap.h"
#include "editing/ToolIds.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace krav::bench {

namespace {

Rect ViewArea(const MapViewEngine& engine) {
    const ViewGeometry& view = engine.Geometry();
    return {view.LeftCol(), view.TopRow(), view.RightCol(), view.BottomRow()};
}

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
public:
    // Returning false lets the paint reach the viewport; the filter only counts it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

BenchViewFrame::BenchViewFrame() {
    m_radar.show();
}

void BenchViewFrame::RadarViewScrolled(CKRAVView& view, bool vertical) {
    const Rect area = ViewArea(view.Engine());
    // A vertical scroll passes the shown rows, a horizontal one the shown columns.
    vertical ? m_radar.ScrollViewRows(area.top, area.bottom)
             : m_radar.ScrollViewCols(area.left, area.right);
}

void BenchViewFrame::RadarViewRectChanged(CKRAVView& view) {
    m_radar.SetViewRect(ViewArea(view.Engine()));
}

void BenchViewFrame::RadarShowDocument(CKRAVView& view) {
    // The document's address is the key; the radar places its shown part anew only when the key
    // differs from the last one.
    m_radar.ShowDocument(&view.Document(), &view.Engine().Radar(), ViewArea(view.Engine()));
}

ViewUnderTest::ViewUnderTest() {
    m_doc.OnNewDocument(m_frame.UserPrompt());
    const std::vector<Cell> cells = DenseMap();
    std::copy(cells.begin(), cells.end(), m_doc.GetCells());
    m_view = std::make_unique<CKRAVView>(m_doc, m_frame);
    Hub().ViewOpened();
    Hub().SetActiveView(&Engine());
    auto counter = std::make_unique<PaintCounter>();
    // The viewport is the widget that gets painted, so the counter watches it rather than the
    // view.
    m_view->viewport()->installEventFilter(counter.get());
    m_paintCounter = std::move(counter);
    m_view->show();
    m_view->resize(CLIENT_WIDTH, CLIENT_HEIGHT);
    // The layout settles first so the viewport's real size is known. Example: a 1903-wide viewport
    // gives 2*1920-1903 = 1937, which adds the 17 pixels the scroll bar takes.
    ProcessEvents();
    // The scroll bars take their room from the widget: grow it by that much.
    m_view->resize(2 * CLIENT_WIDTH - m_view->viewport()->width(),
                   2 * CLIENT_HEIGHT - m_view->viewport()->height());
    ProcessEvents();
    SetZoom(1.0);
}

ViewUnderTest::~ViewUnderTest() = default;

void ViewUnderTest::SetZoom(double zoom) {
    MapViewEngine& engine = Engine();
    // Steps the zoom one ZoomAt at a time until it passes the target or reaches it; the flag is
    // false while below the target and true while above.
    while (engine.Geometry().Zoom() < zoom)
        engine.ZoomAt(0, 0, false);
    while (engine.Geometry().Zoom() > zoom)
        engine.ZoomAt(0, 0, true);
    const ViewGeometry& view = engine.Geometry();
    const int columns = view.RightCol() - view.LeftCol();
    const int rows = view.BottomRow() - view.TopRow();
    // Centres the map; the thumb goes to (MAP_SIZE - columns)/2 and is clamped at 0 when the view
    // shows more than the map.
    engine.OnHScroll(SB_THUMBTRACK, std::max((MAP_SIZE - columns) / 2, 0));
    engine.OnVScroll(SB_THUMBTRACK, std::max((MAP_SIZE - rows) / 2, 0));
    ProcessEvents();
}

void ViewUnderTest::SetGrid(bool shown) {
    const ViewGeometry& view = Engine().Geometry();
    // The grid is toggled only when it differs from the wanted state, and never at low zoom.
    if (!view.IsLowZoom() && view.IsGridShown() != shown)
        Engine().ToggleGrid();
    ProcessEvents();
}

bool ViewUnderTest::SelectSome() {
    Hub().Execute(ID_TOOL_SELECT);
    const int cell = Engine().Geometry().CellWidth();
    // Snaps each quarter point down to a cell edge and adds one pixel. Example: a 16-pixel cell
    // gives 1920/4 = 480, so 480/16*16 + 1 = 481, which is inside a cell.
    const Point from{CLIENT_WIDTH / 4 / cell * cell + 1, CLIENT_HEIGHT / 4 / cell * cell + 1};
    const Point to{CLIENT_WIDTH * 3 / 4 / cell * cell + 1, CLIENT_HEIGHT * 3 / 4 / cell * cell + 1};
    Engine().OnButtonDown(MouseButton::Left, MK_LBUTTON, from);
    Engine().OnMouseMove(MK_LBUTTON, to);
    Engine().OnButtonUp(MouseButton::Left, 0, to);
    ProcessEvents();
    return Engine().Selection().HasFinishedSelection();
}

void ViewUnderTest::PaintAll() {
    m_view->viewport()->repaint();
}

void ViewUnderTest::ProcessEvents() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

int ViewUnderTest::Paints() const {
    // The constructor only ever stores a PaintCounter here, so the cast holds.
    return static_cast<const PaintCounter*>(m_paintCounter.get())->paints;
}

} // namespace krav::bench
