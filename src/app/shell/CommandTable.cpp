/*
 * Builds the full list of commands the main frame knows. Each entry pairs an id with translated
 * menu text, accelerator keys, a status-bar prompt, a tooltip and a toolbar picture. CommandTable
 * calls the local Command helper once per row. Command translates the menu text and the combined
 * prompt-and-tip string under the "CommandTable" context, splits that string at its first newline,
 * and gets the keys through KeysOfCommand. QT_TRANSLATE_NOOP only marks the literals for the
 * translation tools; the lookup happens when Command runs, so a table built before new
 * translations are installed keeps the old language.
 */
#include "shell/CommandTable.h"

#include "frame/Accelerators.h"
#include "frame/CommandIds.h"

#include <QCoreApplication>

namespace krav {

namespace {

// The keys come from the accelerator table that krav-lvl play's accel reads too.
QStringList KeysOfCommand(int id) {
    // Gathers the key strings in the accelerator table's order. This order matters because the
    // header treats the first key as the one shown in the menu. An id with no entry in that table
    // yields an empty list, and the command then has no keys.
    QStringList keys;
    // Each key arrives as a std::string_view, which need not end in a null byte. That is why the
    // conversion passes the data pointer together with an explicit length cast to qsizetype,
    // instead of reading up to a terminator.
    for (const std::string_view key : KeysOf(id))
        keys.append(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    // The list is built anew on each call, so every CommandTable call reads the accelerator table
    // again for every row.
    return keys;
}

// Prompt and tooltip are kept together as "prompt\ntooltip", as the string table holds them.
CommandInfo Command(int id, const char* text, const char* promptAndTip, const char* icon = "") {
    // The context passed here must stay "CommandTable", exactly as in the QT_TRANSLATE_NOOP marks.
    // If it differed, the lookup would miss and the untranslated source text would come back. When
    // no translation is installed, the source text is returned unchanged.
    const QString both = QCoreApplication::translate("CommandTable", promptAndTip);
    // Only the first newline splits the string, and -1 means there is none. For "Create a new
    // level\nNew" the newline sits at index 18, so the prompt is left(18), "Create a new level",
    // and the tooltip is mid(19), "New". Any later newline would stay inside the tooltip.
    const int split = both.indexOf(QLatin1Char('\n'));
    // The braced list fills CommandInfo in its declared order: id, text, keys, prompt, tooltip,
    // icon. Reordering those fields would silently swap strings. Without a newline the whole
    // string becomes the prompt and the tooltip is empty. The default icon "" gives an empty
    // QString, which the header defines as "no toolbar picture". The key after \t in the menu text
    // is translated display text only. Nothing here checks it against the keys fetched from the
    // accelerator table.
    return {id,
            QCoreApplication::translate("CommandTable", text),
            KeysOfCommand(id),
            split < 0 ? both : both.left(split),
            split < 0 ? QString() : both.mid(split + 1),
            QString::fromUtf8(icon)};
}

} // namespace

// Made afresh for each main window, in the language of the translations installed then.
std::vector<CommandInfo> CommandTable() {
    // Rows may appear in any order, but each id should appear once. Command ids are also the keys
    // that MainFrameCommands.cpp registers callbacks under, so a row here without a route there
    // has text but nothing to run. The three print rows exist even though MainFrameCommands.cpp
    // registers them as always disabled. Rows with no icon argument get no toolbar picture. The
    // last four rows carry no texts, only keys.
    return {
        Command(ID_FILE_NEW, QT_TRANSLATE_NOOP("CommandTable", "&New\tCtrl+N"),
                QT_TRANSLATE_NOOP("CommandTable", "Create a new level\nNew"), "toolbar/new.xpm"),
        Command(ID_FILE_OPEN, QT_TRANSLATE_NOOP("CommandTable", "&Open...\tCtrl+O"),
                QT_TRANSLATE_NOOP("CommandTable", "Open an existing level\nOpen"),
                "toolbar/open.xpm"),
        Command(ID_FILE_CLOSE, QT_TRANSLATE_NOOP("CommandTable", "&Close"),
                QT_TRANSLATE_NOOP("CommandTable", "Close the active level\nClose")),
        Command(ID_FILE_SAVE, QT_TRANSLATE_NOOP("CommandTable", "&Save\tCtrl+S"),
                QT_TRANSLATE_NOOP("CommandTable", "Save the active level\nSave"),
                "toolbar/save.xpm"),
        Command(
            ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("CommandTable", "Save &As..."),
            QT_TRANSLATE_NOOP("CommandTable", "Save the active level with a new name\nSave As")),
        Command(
            ID_IMPORT_TILESET, QT_TRANSLATE_NOOP("CommandTable", "Import Tileset..."),
            QT_TRANSLATE_NOOP("CommandTable", "Imports and Previews tilesets.\nImport tileset")),
        Command(ID_EXPORT_TILESET, QT_TRANSLATE_NOOP("CommandTable", "Export Tileset..."),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Write the active level's tile set as a BMP\nExport tileset")),
        Command(ID_EXPORT_PICTURE, QT_TRANSLATE_NOOP("CommandTable", "Export Pic&ture..."),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Write a picture of the active level as a PNG\nExport picture")),
        Command(ID_EXPORT_TILED_MAP, QT_TRANSLATE_NOOP("CommandTable", "&Tiled Map (.tmx)..."),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Write the active level as a Tiled map\nExport Tiled map")),
        Command(
            ID_IMPORT_TILED_MAP, QT_TRANSLATE_NOOP("CommandTable", "Import Tile&d Map..."),
            QT_TRANSLATE_NOOP("CommandTable", "Make a new level of a Tiled map\nImport Tiled map")),
        Command(ID_FILE_PRINT, QT_TRANSLATE_NOOP("CommandTable", "&Print...\tCtrl+P"),
                QT_TRANSLATE_NOOP("CommandTable", "Print the active level\nPrint"),
                "toolbar/print.xpm"),
        Command(ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("CommandTable", "Print Pre&view"),
                QT_TRANSLATE_NOOP("CommandTable", "Display full pages\nPrint Preview")),
        Command(ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("CommandTable", "P&rint Setup..."),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Change the printer and printing options\nPrint Setup")),
        Command(ID_APP_EXIT, QT_TRANSLATE_NOOP("CommandTable", "E&xit"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Quit the application; prompts to save levels\nExit")),
        Command(ID_EDIT_UNDO, QT_TRANSLATE_NOOP("CommandTable", "&Undo\tCtrl+Z"),
                QT_TRANSLATE_NOOP("CommandTable", "Undo the last action\nUndo"),
                "toolbar/undo.xpm"),
        Command(ID_EDIT_REDO, QT_TRANSLATE_NOOP("CommandTable", "Redo\tCtrl+Y"),
                QT_TRANSLATE_NOOP("CommandTable", "Redo the previously undone action\nRedo"),
                "toolbar/redo.xpm"),
        Command(ID_EDIT_CUT, QT_TRANSLATE_NOOP("CommandTable", "Cu&t\tCtrl+X"),
                QT_TRANSLATE_NOOP("CommandTable", "Clears a selection of all Tiles\nCut"),
                "toolbar/cut.xpm"),
        Command(ID_EDIT_COPY, QT_TRANSLATE_NOOP("CommandTable", "&Copy\tCtrl+C"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Copy the selection and put it on the Clipboard\nCopy"),
                "toolbar/copy.xpm"),
        Command(ID_EDIT_PASTE, QT_TRANSLATE_NOOP("CommandTable", "&Paste\tCtrl+V"),
                QT_TRANSLATE_NOOP("CommandTable", "Insert Clipboard contents\nPaste"),
                "toolbar/paste.xpm"),
        Command(ID_ERASE_MAP, QT_TRANSLATE_NOOP("CommandTable", "Erase Map"),
                QT_TRANSLATE_NOOP("CommandTable", "Erases all tiles from the map.\nErase Map")),
        Command(
            ID_FLOAT_SELECTION, QT_TRANSLATE_NOOP("CommandTable", "Float Selection"),
            QT_TRANSLATE_NOOP("CommandTable", "Floats the current selection.\nFloat Selection")),
        Command(ID_DROP_SELECTION, QT_TRANSLATE_NOOP("CommandTable", "Drop Selection"),
                QT_TRANSLATE_NOOP(
                    "CommandTable",
                    "Places tiles in a floating selection onto the map.\nDrop Selection")),
        Command(ID_FILL_SELECTION, QT_TRANSLATE_NOOP("CommandTable", "&Fill Selection\tCtrl+F"),
                QT_TRANSLATE_NOOP("CommandTable", "Fill selection with current tile.\nFill"),
                "toolbar/fill.xpm"),
        Command(ID_FLIP_HORIZONTAL, QT_TRANSLATE_NOOP("CommandTable", "Horizontally"),
                QT_TRANSLATE_NOOP("CommandTable", "Flips selection horizontally.\nFlip Horizontal"),
                "toolbar/flip_horizontal.xpm"),
        Command(ID_FLIP_VERTICAL, QT_TRANSLATE_NOOP("CommandTable", "Vertically"),
                QT_TRANSLATE_NOOP("CommandTable", "Flips selection vertically.\nFlip Vertical"),
                "toolbar/flip_vertical.xpm"),
        Command(ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("CommandTable", "&Main Toolbar"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Show or hide the Main toolbar\nToggle Main ToolBar")),
        Command(ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("CommandTable", "&Status Bar"),
                QT_TRANSLATE_NOOP("CommandTable", "Show or hide the status bar\nToggle StatusBar")),
        Command(ID_VIEW_TOOLS_TOOLBAR, QT_TRANSLATE_NOOP("CommandTable", "&Tools Toolbar"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Show or Hide the Tools toolbar\nToggle Tools ToolBar")),
        Command(ID_TOGGLE_TILESET, QT_TRANSLATE_NOOP("CommandTable", "Tile &Set"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Show or hide the tile set palette\nToggle Tile Set Palette"),
                "toolbar/tileset.xpm"),
        Command(ID_TOGGLE_TILE_INFO, QT_TRANSLATE_NOOP("CommandTable", "Tile Info"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Show/Hide Tile Info Window.\nToggle Tile Info Window"),
                "toolbar/tile_info.xpm"),
        Command(ID_TOGGLE_SPECIAL_OBJECTS, QT_TRANSLATE_NOOP("CommandTable", "Special &Objects"),
                QT_TRANSLATE_NOOP(
                    "CommandTable",
                    "Show or hide Special Objects Palette\nToggle Special Objects palette"),
                "toolbar/objects_palette.xpm"),
        Command(ID_TOGGLE_RADAR, QT_TRANSLATE_NOOP("CommandTable", "&Radar"),
                QT_TRANSLATE_NOOP("CommandTable", "Show or hide Radar Window\nToggle Radar Window"),
                "toolbar/radar.xpm"),
        Command(ID_TOGGLE_GRID, QT_TRANSLATE_NOOP("CommandTable", "Toggle &Grid"),
                QT_TRANSLATE_NOOP("CommandTable", "Toggles Grid on and off\nToggle Map Grid"),
                "toolbar/grid.xpm"),
        Command(ID_DETAILED_TILES,
                QT_TRANSLATE_NOOP("CommandTable", "&Detailed Tiles When Zoomed Out"),
                QT_TRANSLATE_NOOP(
                    "CommandTable",
                    "Draws the tiles' own pictures, shrunk, at 1:4 and below\nDetailed Tiles")),
        Command(ID_TOOL_PENCIL, QT_TRANSLATE_NOOP("CommandTable", "Pencil"),
                QT_TRANSLATE_NOOP("CommandTable", "Draws one tile on the grid\nPencil"),
                "toolbar/pencil.xpm"),
        Command(ID_TOOL_SELECT, QT_TRANSLATE_NOOP("CommandTable", "Selection"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Make selections for cutting, copying, moving, etc...\nSelect"),
                "toolbar/select.xpm"),
        Command(ID_TOOL_ERASER, QT_TRANSLATE_NOOP("CommandTable", "Eraser"),
                QT_TRANSLATE_NOOP("CommandTable", "Erases one tile.\nEraser"),
                "toolbar/eraser.xpm"),
        Command(ID_TOOL_DROPPER, QT_TRANSLATE_NOOP("CommandTable", "Dropper"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Selects the current fore/back tile from the map.\nDropper"),
                "toolbar/dropper.xpm"),
        Command(
            ID_TOOL_STAMP, QT_TRANSLATE_NOOP("CommandTable", "Stamper"),
            QT_TRANSLATE_NOOP("CommandTable", "Stamp a Special Object onto the map.\nRubber Stamp"),
            "toolbar/stamp.xpm"),
        Command(ID_TOOL_MAGNIFY, QT_TRANSLATE_NOOP("CommandTable", "Zoom"),
                QT_TRANSLATE_NOOP("CommandTable", "Zoom the map larger/smaller.\nMagnify"),
                "toolbar/magnify.xpm"),
        Command(ID_TOOL_LINE, QT_TRANSLATE_NOOP("CommandTable", "Line"),
                QT_TRANSLATE_NOOP("CommandTable", "Draws lines with the current tile.\nLine"),
                "toolbar/line.xpm"),
        Command(
            ID_TOOL_CONNECTED_LINE, QT_TRANSLATE_NOOP("CommandTable", "Segmented Line"),
            QT_TRANSLATE_NOOP("CommandTable", "Draw lines by connecting the dots.\nConnected Line"),
            "toolbar/connected_line.xpm"),
        Command(ID_TOOL_RECTANGLE, QT_TRANSLATE_NOOP("CommandTable", "Rectangle"),
                QT_TRANSLATE_NOOP("CommandTable", "Draws squares or rectangles.\nRectangle"),
                "toolbar/rectangle.xpm"),
        Command(
            ID_TOOL_FILLED_RECTANGLE, QT_TRANSLATE_NOOP("CommandTable", "Filled Rectangle"),
            QT_TRANSLATE_NOOP("CommandTable",
                              "Draws filled squares or rectangles.\nFilled square or rectangle"),
            "toolbar/filled_rectangle.xpm"),
        Command(ID_TOOL_ELLIPSE, QT_TRANSLATE_NOOP("CommandTable", "Ellipse"),
                QT_TRANSLATE_NOOP("CommandTable", "Draws circles or ellipses.\nCircle or Ellipse"),
                "toolbar/ellipse.xpm"),
        Command(ID_TOOL_FILLED_ELLIPSE, QT_TRANSLATE_NOOP("CommandTable", "Filled Elipse"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Draws filled circles or ellipses.\nFilled circle or ellipse."),
                "toolbar/filled_ellipse.xpm"),
        Command(
            ID_WINDOW_CASCADE, QT_TRANSLATE_NOOP("CommandTable", "&Cascade"),
            QT_TRANSLATE_NOOP("CommandTable", "Arrange windows so they overlap\nCascade Windows")),
        Command(ID_WINDOW_TILE_HORZ, QT_TRANSLATE_NOOP("CommandTable", "&Tile Horizontally"),
                QT_TRANSLATE_NOOP("CommandTable",
                                  "Arrange windows as non-overlapping tiles\nTile Windows")),
        Command(ID_WINDOW_TILE_VERT, QT_TRANSLATE_NOOP("CommandTable", "Tile &Vertically"),
                QT_TRANSLATE_NOOP("CommandTable", "Arrange windows side by side\nTile Windows")),
        Command(ID_APP_ABOUT, QT_TRANSLATE_NOOP("CommandTable", "&About KRAV..."),
                QT_TRANSLATE_NOOP("CommandTable", "Display program information and version\nAbout"),
                "toolbar/about.xpm"),
        // Keys without a menu entry: step the tiles chosen in the tile set palette.
        Command(ID_PREV_FORE_TILE, "", ""),
        Command(ID_NEXT_FORE_TILE, "", ""),
        Command(ID_PREV_BACK_TILE, "", ""),
        Command(ID_NEXT_BACK_TILE, "", ""),
    };
}

} // namespace krav
