/*
 * Draws the tools' overlays with a QPainter over map pixels already rendered. These are tile
 * previews, the inverted rubber band, a floating block rendered into an image of its own, and
 * object pictures. Positions come from the shared ViewGeometry in client pixels. The paint area
 * given at construction limits the tile cells and the floating block's image.
 */
#include "view/OverlayPainter.h"

#include "render/ObjectPictureSet.h"
#include "view/ViewFrame.h"

#include <QPainter>
#include <cstdint>

namespace krav {

namespace {

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// A flat fill for tiles and objects at low zoom, and for tile values outside 0 to TILE_COUNT - 1.
const QColor LOW_ZOOM_GREY(0xC0, 0xC0, 0xC0);

} // namespace

void OverlayPainter::TileCells(std::span<const ShapePoint> cells, const Rect&) {
    // Each cell's rectangle is its column and row times the cell size. With 16 x 16 cells, column
    // 3 row 2 covers (48, 32, 16, 16). Cells wholly outside the paint area are skipped.
    const int cw = m_view.CellWidth();
    const int ch = m_view.CellHeight();
    for (const ShapePoint& point : cells) {
        const QRect cell(point.column * cw, point.row * ch, cw, ch);
        if (!cell.intersects(m_area))
            continue;
        if (m_view.IsLowZoom() || point.value < 0 || point.value >= TILE_COUNT) {
            m_painter.fillRect(cell, LOW_ZOOM_GREY);
        } else {
            const TileRect tile = TileRectOf(point.value);
            m_painter.drawImage(cell, m_pictures.tileSet,
                                QRect(tile.x, tile.y, tile.width, tile.height));
        }
    }
}

// The rubber band inverts what it covers.
void OverlayPainter::InvertedFrame(const Rect& client) {
    // Difference with white flips each covered pixel, so the band shows on any map. save/restore
    // keeps that mode from reaching later overlays. The rectangle is shrunk by one because a
    // 1-pixel outline covers one pixel past the rectangle's right and bottom.
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_Difference);
    m_painter.setPen(QPen(Qt::white, 1));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(ToQRect(client).adjusted(0, 0, -1, -1));
    m_painter.restore();
}

void OverlayPainter::FloatingBlock(const std::vector<Cell>& cells, const Rect& place) {
    const Rect client = m_view.CellsToClient(place);
    const int columns = place.Width();
    const int rows = place.Height();
    const QRect target = ToQRect(client).intersected(m_area);
    // The block is rendered only if cells holds at least columns x rows entries and part of it
    // falls in the paint area. The image covers just that visible part. The client origin tells
    // the renderer where cell (0,0) lies. The dashed frame is drawn either way.
    if (!target.isEmpty() && columns * rows <= static_cast<int>(cells.size())) {
        QImage block(target.size(), QImage::Format_RGB32);
        block.fill(Qt::black);
        m_pictures.renderer.RenderBlock(
            m_pictures.source, m_view, cells.data(), columns, rows, {client.left, client.top},
            {target.left(), target.top(), target.right() + 1, target.bottom() + 1},
            reinterpret_cast<std::uint32_t*>(block.bits()), block.bytesPerLine() / 4);
        m_painter.drawImage(target.topLeft(), block);
    }
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    m_painter.drawRect(ToQRect(client.Inflated(1)).adjusted(0, 0, -1, -1));
}

void OverlayPainter::ObjectPicture(Cell base, const Rect& client) {
    const QRect footprint = ToQRect(client);
    // At low zoom a grey box marks the footprint. Otherwise the object's picture is scaled into it
    // when ObjectPictureIndex finds one. The dotted frame sits one pixel outside the footprint on
    // every side.
    if (m_view.IsLowZoom()) {
        m_painter.fillRect(footprint, LOW_ZOOM_GREY);
    } else {
        const int index = ObjectPictureIndex(base);
        if (index >= 0)
            m_painter.drawImage(footprint, m_pictures.frame.ObjectPicture(index));
    }
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    m_painter.drawRect(footprint.adjusted(-1, -1, 0, 0));
}

} // namespace krav
