/*
 * Adapts a Qt scroll area to the map view engine. Mouse, key, wheel, scroll-bar and timer events
 * are turned into the engine's own codes and passed on. The engine calls back through the ViewHost
 * methods to repaint areas, move pixels, set the bars, start timers and reach the frame. The
 * engine owns the scroll position, so the Qt bars only mirror it. A paint first renders the asked
 * region's map pixels, with the selection outline written into them, then draws the other overlays
 * on top. The document's update-all callback is bound to this view on construction and cleared in
 * the destructor.
 */
#include "view/CKRAVView.h"

#include "document/CKRAVDoc.h"
#include "document/KeptCells.h"
#include "frame/MainFrameHub.h"
#include "render/BuiltinObjectPictures.h"
#include "render/SelectionOutline.h"
#include "view/OverlayPainter.h"
#include "view/TileSetImage.h"
#include "view/ViewFrame.h"
#include "view/ViewScrollBar.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

namespace krav {

namespace {

// Slot base for m_timers: ViewTimer values from FloatScroll on map to slots 0, 1 and 2. The
// timeout lambdas add it back, and StartTimer and StopTimer subtract it.
constexpr int FIRST_TIMER = static_cast<int>(ViewTimer::FloatScroll);

// Builds the QRect from origin and size, taking Rect's own Width and Height.
QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Packs the held buttons and Shift/Control into the MK_ bit set the engine reads. For example,
// left button with Control held gives MK_LBUTTON | MK_CONTROL. The middle button and other
// modifiers are dropped.
int ButtonFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    return (buttons & Qt::LeftButton ? MK_LBUTTON : 0) |
           (buttons & Qt::RightButton ? MK_RBUTTON : 0) |
           (modifiers & Qt::ShiftModifier ? MK_SHIFT : 0) |
           (modifiers & Qt::ControlModifier ? MK_CONTROL : 0);
}

// The event's viewport position, rounded to whole pixels by toPoint.
Point PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

CKRAVView::CKRAVView(CKRAVDoc& doc, ViewFrame& frame, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_frame(frame), m_engine(doc, *this) {
    // Strong focus brings the arrow, page, Home/End and Tab keys here. Mouse tracking makes
    // mouseMoveEvent fire with no button down, so the cursor and the pointed cell follow the
    // pointer.
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // paintEvent fills every pixel of the region it is asked for, so Qt need not clear the
    // background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Both bars stay shown whatever the map size, so the viewport's size never depends on a bar
    // appearing or going.
    setHorizontalScrollBar(new ViewScrollBar(Qt::Horizontal, this));
    setVerticalScrollBar(new ViewScrollBar(Qt::Vertical, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One Qt timer per engine timer. On timeout the engine is told which one fired and where the
    // pointer is now, read from the cursor since no event carries it.
    for (int i = 0; i < 3; ++i) {
        m_timers[i] = new QTimer(this);
        connect(m_timers[i], &QTimer::timeout, this, [this, i] {
            const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
            m_engine.OnTimer(static_cast<ViewTimer>(FIRST_TIMER + i), {p.x(), p.y()});
        });
    }
    // Bar actions go to the engine instead of letting Qt's value change scroll anything; see
    // OnScrollAction.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(true, action); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(false, action); });
    // A level may have no tile set; the picture then stays a null QImage.
    if (doc.GetTileSet())
        m_tileSetImage = ToImage(*doc.GetTileSet());
    // Any document-wide update reaches this view's engine. The destructor resets the callback, so
    // the document does not call into this view after it is gone.
    doc.SetUpdateAllViews([this] { m_engine.OnUpdate(0); });
    // Gives the engine the starting viewport size; later sizes arrive through resizeEvent.
    m_engine.OnInitialUpdate(viewport()->width(), viewport()->height());
    UpdateCursor();
}

CKRAVView::~CKRAVView() {
    m_doc.SetUpdateAllViews({});
}

// Rebuilds the picture used by overlays and palettes and drops the renderer's cached tiles before
// repainting, so nothing drawn from the old set stays on screen.
void CKRAVView::OnTileSetChanged() {
    if (m_doc.GetTileSet())
        m_tileSetImage = ToImage(*m_doc.GetTileSet());
    m_renderer.ForgetTiles();
    viewport()->update();
}

// Bundles what the renderer reads: the cells, tile set, the engine's radar, the built-in object
// pictures and the frame's detailed-tiles setting. It is built anew on each call, so a changed
// setting shows on the next paint.
RenderSource CKRAVView::Source() const {
    return {m_doc.GetCells(), m_doc.GetTileSet(), &m_engine.Radar(), &BuiltinObjectPictures(),
            m_frame.DetailedTilesWhenZoomedOut()};
}

// --- events --------------------------------------------------------------------------------

void CKRAVView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The engine lays itself out again for the new size; the whole viewport is then repainted.
    m_engine.OnSize(viewport()->width(), viewport()->height());
    viewport()->update();
}

void CKRAVView::mousePressEvent(QMouseEvent* event) {
    // On a press, buttons() already includes the button just pressed. Middle and other buttons
    // reach no engine call, but the cursor is still rechecked.
    const int flags = ButtonFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton)
        m_engine.OnButtonDown(MouseButton::Left, flags, PointOf(event));
    else if (event->button() == Qt::RightButton)
        m_engine.OnButtonDown(MouseButton::Right, flags, PointOf(event));
    UpdateCursorAt(event->position().toPoint());
}

void CKRAVView::mouseReleaseEvent(QMouseEvent* event) {
    // On a release, buttons() no longer holds the released button, so the flags show only what
    // stays down.
    const int flags = ButtonFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton)
        m_engine.OnButtonUp(MouseButton::Left, flags, PointOf(event));
    else if (event->button() == Qt::RightButton)
        m_engine.OnButtonUp(MouseButton::Right, flags, PointOf(event));
    UpdateCursorAt(event->position().toPoint());
}

void CKRAVView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int flags = ButtonFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton)
        m_engine.OnDoubleClick(MouseButton::Left, flags, PointOf(event));
    else if (event->button() == Qt::RightButton)
        m_engine.OnDoubleClick(MouseButton::Right, flags, PointOf(event));
}

void CKRAVView::mouseMoveEvent(QMouseEvent* event) {
    // The engine goes first, so the cursor and the frame's pointed-cell display see the state this
    // move left.
    m_engine.OnMouseMove(ButtonFlags(event->buttons(), event->modifiers()), PointOf(event));
    UpdateCursorAt(event->position().toPoint());
    m_frame.PointerOverCell(*this, CellUnder(event->position().toPoint()));
}

Cell CKRAVView::CellUnder(QPoint client) const {
    // The engine's geometry turns the client point into column x and row y. A point past
    // MAP_CELL_RECT gives EMPTY_CELL; otherwise the document's cell is read, row first.
    const Point cell = m_engine.Geometry().CellAt({client.x(), client.y()});
    if (!MAP_CELL_RECT.Contains(cell))
        return EMPTY_CELL;
    return m_doc.GetCell(cell.y, cell.x);
}

// A kept cell names its code in a tooltip.
bool CKRAVView::viewportEvent(QEvent* event) {
    // Leaving the viewport clears the pointed cell in the frame. Only tool-tip events are handled
    // below; every other event goes on to the scroll area.
    if (event->type() == QEvent::Leave)
        m_frame.PointerOverCell(*this, EMPTY_CELL);
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // An empty text means the cell holds no kept code, and any tip still shown is hidden.
    // Returning true marks the event as handled.
    const std::string text = KeptCellText(CellUnder(help->pos()));
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tr("Cell: %1").arg(QString::fromStdString(text)),
                           this);
    return true;
}

void CKRAVView::keyPressEvent(QKeyEvent* event) {
    // Only Home and End pass Control on; the other keys pass Shift alone. Tab and Backtab both
    // become Tab, and Shift+Tab arrives as Backtab with Shift set.
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_engine.OnKeyDown(ViewKey::Tab, shift);
        break;
    case Qt::Key_Escape:
        m_engine.OnKeyDown(ViewKey::Escape, shift);
        break;
    case Qt::Key_PageUp:
        m_engine.OnKeyDown(ViewKey::PageUp, shift);
        break;
    case Qt::Key_PageDown:
        m_engine.OnKeyDown(ViewKey::PageDown, shift);
        break;
    case Qt::Key_Left:
        m_engine.OnKeyDown(ViewKey::Left, shift);
        break;
    case Qt::Key_Up:
        m_engine.OnKeyDown(ViewKey::Up, shift);
        break;
    case Qt::Key_Right:
        m_engine.OnKeyDown(ViewKey::Right, shift);
        break;
    case Qt::Key_Down:
        m_engine.OnKeyDown(ViewKey::Down, shift);
        break;
    case Qt::Key_Home:
        m_engine.OnKeyDown(ViewKey::Home, shift, control);
        break;
    case Qt::Key_End:
        m_engine.OnKeyDown(ViewKey::End, shift, control);
        break;
    default:
        // Keys the engine does not take go to the scroll area and skip the cursor check below.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A key can change the tool or the selection, so the pointer shape is rechecked where the
    // pointer is now.
    UpdateCursor();
}

// The engine decides what a turn does, as it does for krav-lvl play.
void CKRAVView::wheelEvent(QWheelEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPoint angle = event->angleDelta();
    // The raw angle delta, pointer place, Shift and Control, the platform's inverted-scrolling
    // flag and its lines-per-notch setting all go to the engine unchanged.
    m_engine.OnMouseWheel({{angle.x(), angle.y()},
                           {at.x(), at.y()},
                           (event->modifiers() & Qt::ShiftModifier) != 0,
                           (event->modifiers() & Qt::ControlModifier) != 0,
                           event->inverted(),
                           QApplication::wheelScrollLines()});
    // Accepted, so the wheel event does not propagate to the parent widget.
    event->accept();
    UpdateCursorAt(at);
}

void CKRAVView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

// Tab beeps in the map view rather than moving the focus away.
bool CKRAVView::focusNextPrevChild(bool) {
    return false;
}

// The engine decides how far the view scrolls; the contents move through ScrollContents.
void CKRAVView::scrollContentsBy(int, int) {}

// Maps a Qt slider action to the engine's SB_ codes. Single steps become line up/down and page
// steps become page up/down. Dragging or jumping to either end becomes a thumb track at the
// slider's position. Any other action calls nothing, but the bar is still reset to the engine's
// position.
void CKRAVView::OnScrollAction(bool vertical, int action) {
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    // A code of -1 means no engine call.
    int code = -1;
    int thumb = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        code = SB_THUMBTRACK;
        // Qt has already moved sliderPosition for the action when actionTriggered fires. So
        // SliderToMinimum sends SB_THUMBTRACK with thumb 0.
        thumb = bar->sliderPosition();
        break;
    default:
        break;
    }
    if (code >= 0)
        vertical ? m_engine.OnVScroll(code, thumb) : m_engine.OnHScroll(code, thumb);
    // The bar moves where the engine put the view, not where the action alone would.
    const ScrollBar& state =
        vertical ? m_engine.Geometry().VerticalBar() : m_engine.Geometry().HorizontalBar();
    bar->setSliderPosition(state.Position());
}

// --- ViewHost ------------------------------------------------------------------------------

void CKRAVView::InvalidateClient(const Rect& client, bool) {
    // A 2-pixel edge and frames drawn around rectangles reach one pixel beyond them.
    viewport()->update(ToQRect(client.Normalized().Inflated(1)));
}

void CKRAVView::UpdateNow() {
    // repaint() paints before returning, unlike update(), which only queues.
    viewport()->repaint();
}

// The map's pixels move along; the previews, drawn at their own client places, moved with
// them: they are painted again where they are, and where the moved copy went.
void CKRAVView::ScrollContents(int dx, int dy) {
    viewport()->scroll(dx, dy);
    // Drawing into FixedOverlayAreas paints nothing; it only collects the overlays' rectangles.
    // Each rectangle is joined with its copy moved by dx, dy. For example, (10,10,20,20) scrolled
    // by dx = -8 also repaints (2,10,20,20).
    FixedOverlayAreas fixed;
    m_engine.DrawOverlays(fixed);
    QRegion overlays;
    for (const QRect& overlay : fixed.areas)
        overlays += QRegion(overlay) + overlay.translated(dx, dy);
    // With no fixed overlays, only what scroll() itself exposed is repainted.
    if (!overlays.isEmpty())
        viewport()->update(overlays);
}

void CKRAVView::ScrollBarsChanged() {
    // Copies the engine's bar state into both Qt bars. The signal blocker keeps the bars' signals
    // quiet while the values are written, and the page step is kept at least 1.
    const ViewGeometry& view = m_engine.Geometry();
    for (const bool vertical : {true, false}) {
        QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
        const ScrollBar& state = vertical ? view.VerticalBar() : view.HorizontalBar();
        const QSignalBlocker blocker(bar);
        bar->setRange(0, state.MaxPosition());
        bar->setPageStep(std::max(state.Page(), 1));
        bar->setValue(state.Position());
    }
}

void CKRAVView::StartTimer(ViewTimer timer, int periodMs) {
    // Precondition: timer is FloatScroll or one of the next two ViewTimer values. start() on a
    // running QTimer restarts it with the new period.
    m_timers[static_cast<int>(timer) - FIRST_TIMER]->start(periodMs);
}

void CKRAVView::StopTimer(ViewTimer timer) {
    m_timers[static_cast<int>(timer) - FIRST_TIMER]->stop();
}

// Qt holds the mouse for the widget while a button is down; nothing more is needed.
void CKRAVView::SetCapture(bool) {}

void CKRAVView::Beep(BeepType) {
    // Every BeepType sounds the same system beep.
    QApplication::beep();
}

Prompt& CKRAVView::UserPrompt() {
    return m_frame.UserPrompt();
}

void CKRAVView::CellsChanged(const Rect& cells) {
    // Repaints the changed cells' client area, then tells the frame, which keeps the radar up to
    // date.
    InvalidateClient(m_engine.Geometry().CellsToClient(cells), true);
    m_frame.CellsChanged(*this, cells);
}

void CKRAVView::RadarViewScrolled(bool vertical) {
    // These radar calls pass this view along, so the frame knows which view moved.
    m_frame.RadarViewScrolled(*this, vertical);
}

void CKRAVView::RadarViewRectChanged() {
    m_frame.RadarViewRectChanged(*this);
}

void CKRAVView::RadarShowDocument() {
    m_frame.RadarShowDocument(*this);
}

ToolId CKRAVView::CurrentTool() const {
    return m_frame.Hub().CurrentTool();
}

Cell CKRAVView::GetStampObject() const {
    return m_frame.Hub().GetStampObject();
}

void CKRAVView::SetCurrentTile(int tile, bool fore) {
    m_frame.Hub().SetCurrentTile(tile, fore, false);
}

void CKRAVView::RequestTool(ToolId tool) {
    // Runs the tool's command through the hub instead of setting the tool directly.
    m_frame.Hub().Execute(CommandOf(tool));
}

void CKRAVView::UpdateCursor() {
    // For callers with no event at hand: reads the pointer's global place and maps it into the
    // viewport.
    UpdateCursorAt(viewport()->mapFromGlobal(QCursor::pos()));
}

// Events bring the pointer's place (asking the display for it waits for an answer), and a
// cursor set again costs a request to the display even when unchanged: only changes are set.
void CKRAVView::UpdateCursorAt(QPoint client) {
    // Over a finished or floating selection the pointer shows the move cursor; elsewhere it shows
    // the current tool's cursor. WA_SetCursor is unset until a cursor has been set once, so the
    // first call always sets one.
    const SelectionTool& tool = m_engine.Selection();
    const Rect selection = m_engine.Geometry().CellsToClient(tool.SelectionCells());
    const bool overSelection = (tool.HasFinishedSelection() || tool.IsFloating()) &&
                               selection.Contains({client.x(), client.y()});
    const QCursor wanted = overSelection ? m_frame.MoveCursor() : m_frame.ToolCursor(CurrentTool());
    QWidget* area = viewport();
    if (!area->testAttribute(Qt::WA_SetCursor) || area->cursor() != wanted)
        area->setCursor(wanted);
}

// --- painting ------------------------------------------------------------------------------

void CKRAVView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const ViewGeometry& view = m_engine.Geometry();
    // The selection's outline goes into the map's pixels as they are rendered: drawn with the
    // painter instead, any stroke at all costs about a whole window's copy more on each paint.
    SelectionOutlineOf outline(view);
    // With SelectionOutlineOf, DrawOverlays only records the outline's client rectangle, which is
    // empty with no selection; nothing is painted yet.
    m_engine.DrawOverlays(outline);
    const auto render = [this, &view, &outline](const QRect& area, std::uint32_t* pixels,
                                                int stride) {
        // Called by the paint target with a pixel buffer for one area. The clip turns Qt's
        // inclusive right and bottom into exclusive ones: QRect(0,0,100,50) gives clip {0, 0, 100,
        // 50}.
        const Rect clip{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
        m_renderer.Render(Source(), view, clip, pixels, stride);
        // Two pixels wide from 1:1 on, where a single line is lost among the tiles' details.
        DrawSelectionOutline(outline.client, clip, pixels, stride,
                             view.CellWidth() >= TILE_SIZE ? 2 : 1);
    };
    // Only the region asked for: written directly, pixels beside it would cover overlays
    // that are not repainted.
    for (const QRect& area : event->region())
        m_mapTarget.Paint(painter, area, render);
    // The overlays are drawn last, over the finished map pixels. OverlayPainter skips tile cells
    // outside event->rect(), the region's bounding box, while the painter stays clipped to the
    // region itself.
    const OverlayPainter::Pictures pictures{m_tileSetImage, m_frame, m_renderer, Source()};
    OverlayPainter overlays(painter, event->rect(), view, pictures);
    m_engine.DrawOverlays(overlays);
}

} // namespace krav
