/*
 * Two pointer tools. The Dropper copies the tile under a map cell into a button's current tile,
 * both in the tool context and in the host. Magnify zooms around the pressed client point.
 */
#include "editing/PickTools.h"

#include "editing/ToolContext.h"

#include <cstdint>

namespace krav {

void DropperTool::Press(MouseButton, const PointerEvent& event) {
    if (!MAP_CELL_RECT.Contains(event.cell))
        return;
    const Cell value = m_context.Document().GetCell(event.cell.y, event.cell.x);
    // Only plain tiles can be painted with.
    if (!IsTileCell(value))
        return;
    const int tile = static_cast<std::int16_t>(value);
    // Which button is set follows whether the left button is held, not which button was pressed:
    // the right tile is set otherwise.
    const MouseButton button =
        m_context.IsHeld(MouseButton::Left) ? MouseButton::Left : MouseButton::Right;
    m_context.SetTile(button, tile);
    m_context.Host().SetCurrentTile(tile, button == MouseButton::Left);
}

void MagnifyTool::Press(MouseButton button, const PointerEvent& event) {
    m_context.ZoomAt(event.client, button == MouseButton::Right);
}

} // namespace krav
