#pragma once

namespace krav {

// The tools. Each one's value is the command id that chooses it, shared by the menus, the
// accelerators and play scripts; the main frame keeps the current one.
enum class ToolId : int {
    Pencil = 32100,
    Select = 32101,
    Eraser = 32102,
    Stamp = 32103,
    Magnify = 32104,
    Dropper = 32105,
    Line = 32110,
    ConnectedLine = 32111,
    Rectangle = 32112,
    FilledRectangle = 32113,
    Ellipse = 32114,
    FilledEllipse = 32115,
};

inline constexpr int CommandOf(ToolId tool) {
    return static_cast<int>(tool);
}

// The tools' command ids.
inline constexpr int ID_TOOL_PENCIL = CommandOf(ToolId::Pencil);
inline constexpr int ID_TOOL_SELECT = CommandOf(ToolId::Select);
inline constexpr int ID_TOOL_ERASER = CommandOf(ToolId::Eraser);
inline constexpr int ID_TOOL_STAMP = CommandOf(ToolId::Stamp);
inline constexpr int ID_TOOL_MAGNIFY = CommandOf(ToolId::Magnify);
inline constexpr int ID_TOOL_DROPPER = CommandOf(ToolId::Dropper);
inline constexpr int ID_TOOL_LINE = CommandOf(ToolId::Line);
inline constexpr int ID_TOOL_CONNECTED_LINE = CommandOf(ToolId::ConnectedLine);
inline constexpr int ID_TOOL_RECTANGLE = CommandOf(ToolId::Rectangle);
inline constexpr int ID_TOOL_FILLED_RECTANGLE = CommandOf(ToolId::FilledRectangle);
inline constexpr int ID_TOOL_ELLIPSE = CommandOf(ToolId::Ellipse);
inline constexpr int ID_TOOL_FILLED_ELLIPSE = CommandOf(ToolId::FilledEllipse);
// Every tool, in menu order; the numbers between them choose none.
inline constexpr ToolId ALL_TOOLS[] = {
    ToolId::Pencil,    ToolId::Select,          ToolId::Eraser,  ToolId::Stamp,
    ToolId::Magnify,   ToolId::Dropper,         ToolId::Line,    ToolId::ConnectedLine,
    ToolId::Rectangle, ToolId::FilledRectangle, ToolId::Ellipse, ToolId::FilledEllipse};
// The span of the tools' ids, gaps included.
inline constexpr int ID_TOOL_FIRST = ID_TOOL_PENCIL;
inline constexpr int ID_TOOL_LAST = ID_TOOL_FILLED_ELLIPSE;

inline constexpr bool IsShapeTool(ToolId tool) {
    return tool >= ToolId::Line && tool <= ToolId::FilledEllipse;
}
inline constexpr bool IsFreehandTool(ToolId tool) {
    return tool == ToolId::Pencil || tool == ToolId::Eraser;
}

// Button flags of mouse events.
inline constexpr int MK_LBUTTON = 1;
inline constexpr int MK_RBUTTON = 2;
inline constexpr int MK_SHIFT = 4;
inline constexpr int MK_CONTROL = 8;

// Keys the map view handles.
enum class ViewKey { Escape, Tab, PageUp, PageDown, Left, Up, Right, Down, Home, End };

} // namespace krav
