#pragma once

#include "document/TileCodes.h"
#include "editing/Geometry.h"
#include "editing/TileShape.h"

#include <span>
#include <vector>

namespace krav {

// What tools draw over the map while they have work in progress, in parts a window can draw
// without knowing the tools: the map view paints them, other painters may collect them. Parts
// placed in client pixels or view-relative cells stay on the screen where they are when the
// map scrolls under them; parts placed in map cells move with the map.
class OverlayCanvas {
public:
    virtual ~OverlayCanvas() = default;

    // Cells (view-relative columns and rows) each showing its tile, grey for a value that is
    // no tile and at the low zooms; area is the client pixels they cover.
    virtual void TileCells(std::span<const ShapePoint> /*cells*/, const Rect& /*area*/) {}
    // A one-pixel frame just inside a client rectangle that inverts what it covers.
    virtual void InvertedFrame(const Rect& /*client*/) {}
    // The outline around map cells, drawn into the map's own pixels.
    virtual void Outline(const Rect& /*cells*/) {}
    // A block of cells (row-major) shown over map cells in place of theirs, framed with dashes.
    virtual void FloatingBlock(const std::vector<Cell>& /*cells*/, const Rect& /*place*/) {}
    // A special object's picture over client pixels, framed with dots; grey at the low zooms.
    virtual void ObjectPicture(Cell /*base*/, const Rect& /*client*/) {}
};

} // namespace krav
