/*
 * Keeps the state that all map views share and turns commands into calls on the active view and
 * the frame host. The constructor fills the command table once. Each row's run, enabled and
 * checked functions read the hub's fields, such as the active view pointer, the current tool and
 * the palette tiles, only when they are called, so they follow later changes. A tool change passes
 * the old and new tool to the active view's ChangeTool before the hub records the new tool, and a
 * tile choice ends with the frame hearing of the tile.
 */
#include "frame/MainFrameHub.h"

#include "document/Messages.h"
#include "editing/MapViewEngine.h"
#include "frame/CommandIds.h"

namespace krav {

namespace {

// Any id other than the first three falls to TileInfo, which is how ID_TOGGLE_TILE_INFO reaches
// its palette.
PaletteWindow PaletteOf(int id) {
    switch (id) {
    case ID_TOGGLE_TILESET:
        return PaletteWindow::TileSet;
    case ID_TOGGLE_SPECIAL_OBJECTS:
        return PaletteWindow::SpecialObjects;
    case ID_TOGGLE_RADAR:
        return PaletteWindow::Radar;
    default:
        return PaletteWindow::TileInfo;
    }
}

} // namespace

MainFrameHub::MainFrameHub(FrameHost& frame, Prompt& prompt) : m_frame(frame), m_prompt(prompt) {
    AddCommands();
}

// A null view only clears the pointer, and the palette tiles keep their last values. With a view,
// the hub takes that view's fore and back tiles and tells the frame of both.
void MainFrameHub::SetActiveView(MapViewEngine* view) {
    m_pActiveView = view;
    if (!view)
        return;
    m_nPaletteFore = view->ForeTile();
    m_nPaletteBack = view->BackTile();
    m_frame.TileChoiceChanged(m_nPaletteFore, true);
    m_frame.TileChoiceChanged(m_nPaletteBack, false);
}

void MainFrameHub::ViewOpened() {
    // The palettes are shown only when the count rises from zero, so opening a second view leaves
    // alone any palette the user has hidden.
    if (m_nOpenViews <= 0) {
        m_frame.ShowPalette(PaletteWindow::Radar, true);
        m_frame.ShowPalette(PaletteWindow::TileSet, true);
        m_frame.ShowPalette(PaletteWindow::TileInfo, true);
    }
    ++m_nOpenViews;
}

void MainFrameHub::ViewClosed() {
    // The count is tested before it is lowered, so the palettes hide only when the last view
    // closes.
    if (m_nOpenViews == 1) {
        m_frame.ShowPalette(PaletteWindow::Radar, false);
        m_frame.ShowPalette(PaletteWindow::TileSet, false);
        m_frame.ShowPalette(PaletteWindow::TileInfo, false);
    }
    --m_nOpenViews;
}

// With fromPalette false, as when a view picks a tile with the Dropper through HubViewHost, only
// the stored tile and the frame change. With true, the active view also takes the tile and the
// tool may switch.
void MainFrameHub::SetCurrentTile(int tile, bool isFore, bool fromPalette) {
    (isFore ? m_nPaletteFore : m_nPaletteBack) = tile;
    if (fromPalette && m_pActiveView) {
        m_pActiveView->SetForeBack(tile, isFore);
        // With a selection or a floating block, the hub records Select without calling ChangeTool.
        // Otherwise any tool that is not a shape tool becomes the Pencil, while a shape tool
        // stays.
        if (m_pActiveView->Selection().HasSelection() || m_pActiveView->Selection().IsFloating()) {
            m_nCurrentTool = ToolId::Select; // the selection stays; no tool change for the view
        } else if (!IsShapeTool(m_nCurrentTool)) {
            m_pActiveView->ChangeTool(m_nCurrentTool, ToolId::Pencil);
            m_nCurrentTool = ToolId::Pencil;
        }
    }
    m_frame.TileChoiceChanged(tile, isFore);
}

bool MainFrameHub::ChooseTile(int tile, bool isFore) {
    // For example, with fore tile 5, ChooseTile(5, true) returns false and neither the view nor
    // the tool changes.
    if (tile == (isFore ? m_nPaletteFore : m_nPaletteBack))
        return false;
    SetCurrentTile(tile, isFore, true);
    return true;
}

void MainFrameHub::SelectStampObject(Cell object) {
    m_nStampObject = object;
    if (m_pActiveView)
        m_pActiveView->ChangeTool(m_nCurrentTool, ToolId::Stamp);
    m_nCurrentTool = ToolId::Stamp;
}

// The stamp object is read from the frame before ChangeTool, because the view asks for it during
// its tool change.
void MainFrameHub::OnToolCommand(ToolId tool) {
    if (tool == ToolId::Stamp) {
        // Taken before the view asks for it while it changes tools.
        m_nStampObject = m_frame.SpecialObjectsChoice();
        if (!m_frame.IsPaletteVisible(PaletteWindow::SpecialObjects))
            m_frame.ShowPalette(PaletteWindow::SpecialObjects, true);
    }
    if (m_pActiveView)
        m_pActiveView->ChangeTool(m_nCurrentTool, tool);
    m_nCurrentTool = tool;
}

void MainFrameHub::StepTile(bool next, bool isFore) {
    if (!m_frame.IsPaletteVisible(PaletteWindow::TileSet))
        return;
    const int current = isFore ? m_nPaletteFore : m_nPaletteBack;
    // Wraps at both ends: next from TILE_COUNT - 1 gives 0, and previous from 0 gives TILE_COUNT -
    // 1.
    const int tile = next ? (current + 1 >= TILE_COUNT ? 0 : current + 1)
                          : (current - 1 < 0 ? TILE_COUNT - 1 : current - 1);
    SetCurrentTile(tile, isFore, true);
}

// Needs an active view; copy and cut are enabled only when the active view has a selection.
void MainFrameHub::CopyOrCut(bool cut) {
    m_copy.Clear(); // even when there is nothing to copy; a pasted block keeps its own share
    m_pActiveView->Selection().CopySelection(m_copy, cut);
}

void MainFrameHub::Paste() {
    m_pActiveView->Selection().PasteBlock(m_copy);
    m_pActiveView->ChangeTool(m_nCurrentTool, ToolId::Select);
    m_nCurrentTool = ToolId::Select;
}

void MainFrameHub::TogglePalette(PaletteWindow palette) {
    m_frame.ShowPalette(palette, !m_frame.IsPaletteVisible(palette));
}

void MainFrameHub::AddCommands() {
    // hasView is shared by the tool, palette and import rows. A tool's row is checked only for the
    // current tool, and only while a view is active.
    const auto hasView = [this] { return m_pActiveView != nullptr; };
    for (const ToolId tool : ALL_TOOLS)
        m_commands.Add(
            CommandOf(tool),
            {.run = [this, tool] { OnToolCommand(tool); },
             .enabled = hasView,
             .checked = [this, tool] { return m_pActiveView && tool == m_nCurrentTool; }});
    for (const int id :
         {ID_TOGGLE_TILESET, ID_TOGGLE_SPECIAL_OBJECTS, ID_TOGGLE_RADAR, ID_TOGGLE_TILE_INFO})
        m_commands.Add(id,
                       {.run = [this, id] { TogglePalette(PaletteOf(id)); },
                        .enabled = hasView,
                        .checked = [this, id] { return m_frame.IsPaletteVisible(PaletteOf(id)); }});
    // No enabled function, so the default keeps this command available without a view.
    m_commands.Add(ID_VIEW_TOOLS_TOOLBAR,
                   {.run = [this] { m_frame.ShowToolsToolbar(!m_frame.IsToolsToolbarVisible()); },
                    .checked = [this] { return m_frame.IsToolsToolbarVisible(); }});
    // A negative grid state disables the command, and a state of 1 shows the check mark.
    m_commands.Add(
        ID_TOGGLE_GRID,
        {.run = [this] { m_pActiveView->ToggleGrid(); },
         .enabled =
             [this] { return m_pActiveView && m_pActiveView->Geometry().GetGridState() >= 0; },
         .checked =
             [this] { return m_pActiveView && m_pActiveView->Geometry().GetGridState() == 1; }});

    // The selection's commands.
    const auto selected = [this] {
        return m_pActiveView && m_pActiveView->Selection().HasSelection();
    };
    // The returned run function looks up the active view each time it runs, not when the row is
    // made.
    const auto onSelection = [this](void (SelectionTool::*run)()) {
        return [this, run] { (m_pActiveView->Selection().*run)(); };
    };
    m_commands.Add(ID_FILL_SELECTION,
                   {.run = onSelection(&SelectionTool::FillSelection), .enabled = selected});
    m_commands.Add(ID_FLIP_HORIZONTAL,
                   {.run = onSelection(&SelectionTool::FlipHorizontal), .enabled = selected});
    m_commands.Add(ID_FLIP_VERTICAL,
                   {.run = onSelection(&SelectionTool::FlipVertical), .enabled = selected});
    m_commands.Add(ID_FLOAT_SELECTION,
                   {.run = onSelection(&SelectionTool::FloatSelection), .enabled = selected});
    // Dropping needs a floating block, whereas the other selection commands need HasSelection.
    m_commands.Add(ID_DROP_SELECTION,
                   {.run = onSelection(&SelectionTool::DropSelection), .enabled = [this] {
                        return m_pActiveView && m_pActiveView->Selection().IsFloating();
                    }});
    m_commands.Add(ID_EDIT_COPY, {.run = [this] { CopyOrCut(false); }, .enabled = selected});
    m_commands.Add(ID_EDIT_CUT, {.run = [this] { CopyOrCut(true); }, .enabled = selected});
    m_commands.Add(ID_EDIT_PASTE,
                   {.run = [this] { Paste(); },
                    .enabled = [this] { return m_pActiveView && m_copy.HasCopy(); }});

    m_commands.Add(
        ID_EDIT_UNDO,
        {.run = [this] { m_pActiveView->UndoRedo(ApplyMode::Undo); },
         .enabled = [this] { return m_pActiveView && m_pActiveView->History().CanUndo(); }});
    m_commands.Add(
        ID_EDIT_REDO,
        {.run = [this] { m_pActiveView->UndoRedo(ApplyMode::Redo); },
         .enabled = [this] { return m_pActiveView && m_pActiveView->History().CanRedo(); }});
    // Enabled without a level too: the question is asked, and answering it changes nothing.
    m_commands.Add(
        ID_ERASE_MAP, {.run = [this] {
            // The view is taken before the question, so a yes erases the view that was active when
            // the command ran, and without a view a yes does nothing.
            MapViewEngine* view = m_pActiveView;
            if (m_prompt.AskYesNo(messages::ERASE_MAP_TITLE, messages::ERASE_MAP_QUESTION) && view)
                view->EraseMap();
        }});
    m_commands.Add(ID_IMPORT_TILESET,
                   {.run = [this] { m_frame.RunImportTileset(); }, .enabled = hasView});
    // These rows are always enabled, but StepTile does nothing while the tile set palette is
    // hidden.
    m_commands.Add(ID_PREV_FORE_TILE, {.run = [this] { StepTile(false, true); }});
    m_commands.Add(ID_NEXT_FORE_TILE, {.run = [this] { StepTile(true, true); }});
    m_commands.Add(ID_PREV_BACK_TILE, {.run = [this] { StepTile(false, false); }});
    m_commands.Add(ID_NEXT_BACK_TILE, {.run = [this] { StepTile(true, false); }});
}

} // namespace krav
