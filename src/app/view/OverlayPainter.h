#pragma once

#include "editing/OverlayCanvas.h"
#include "editing/ViewGeometry.h"
#include "render/MapRenderer.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace krav {

class ViewFrame;

// Paints the tools' overlays over the map view's pixels with a QPainter, within one area of
// the client. The selection's outline is not among them: it goes into the map's pixels as
// they are rendered (SelectionOutlineOf).
class OverlayPainter final : public OverlayCanvas {
public:
    struct Pictures {
        const QImage& tileSet;
        const ViewFrame& frame; // the special objects' pictures
        MapRenderer& renderer;  // floating blocks
        RenderSource source;
    };

    OverlayPainter(QPainter& painter, const QRect& area, const ViewGeometry& view,
                   const Pictures& pictures)
        : m_painter(painter), m_area(area), m_view(view), m_pictures(pictures) {}

    void TileCells(std::span<const ShapePoint> cells, const Rect& area) override;
    void InvertedFrame(const Rect& client) override;
    void FloatingBlock(const std::vector<Cell>& cells, const Rect& place) override;
    void ObjectPicture(Cell base, const Rect& client) override;

private:
    QPainter& m_painter;
    QRect m_area;
    const ViewGeometry& m_view;
    const Pictures& m_pictures;
};

// The client rectangle the selection's outline is drawn along (empty when there is none).
class SelectionOutlineOf final : public OverlayCanvas {
public:
    explicit SelectionOutlineOf(const ViewGeometry& view) : m_view(view) {}
    void Outline(const Rect& cells) override { client = m_view.CellsToClient(cells).Inflated(1); }

    Rect client;

private:
    const ViewGeometry& m_view;
};

// Where the overlays that keep their place on the screen while the map scrolls are drawn.
class FixedOverlayAreas final : public OverlayCanvas {
public:
    void TileCells(std::span<const ShapePoint>, const Rect& area) override { Add(area); }
    void InvertedFrame(const Rect& client) override { Add(client); }
    void ObjectPicture(Cell, const Rect& client) override { Add(client); }

    std::vector<QRect> areas;

private:
    // Frames drawn around them reach a pixel beyond.
    void Add(const Rect& r) {
        const Rect inflated = r.Inflated(1);
        areas.emplace_back(inflated.left, inflated.top, inflated.Width(), inflated.Height());
    }
};

} // namespace krav
