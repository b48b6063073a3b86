// The main window's own rows of the command table: files, windows and the window's bars. The
// hub adds the rows of the view, tool, palette and clipboard commands itself.
#include "frame/CommandIds.h"
#include "shell/AboutDialog.h"
#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"
#include "shell/WindowMenu.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace krav {

// Registers run, enabled and checked callbacks in the hub's CommandRoutes for the main frame's own
// command ids.
void CMainFrame::AddFrameCommands() {
    CommandRoutes& commands = m_hub.Commands();
    const auto hasLevel = [this] { return ActiveChild() != nullptr; };
    // Commands on the active level: disabled while none is open.
    const auto onLevel = [&](int id, std::function<void(CChildFrame*)> run) {
        // run is copied into the closure because onLevel's parameter is gone once onLevel returns.
        // ActiveChild is read at the moment the command runs, not when it was added. enabled
        // reports false while no child window is active.
        commands.Add(id, {.run = [this, run] { run(ActiveChild()); }, .enabled = hasLevel});
    };
    commands.Add(ID_FILE_NEW, {.run = [this] { NewLevel(); }});
    commands.Add(ID_FILE_OPEN, {.run = [this] { OpenLevel({}); }});
    onLevel(ID_FILE_CLOSE, [this](CChildFrame* child) { CloseLevel(child); });
    onLevel(ID_FILE_SAVE, [this](CChildFrame* child) { SaveLevel(child, false); });
    onLevel(ID_FILE_SAVE_AS, [this](CChildFrame* child) { SaveLevel(child, true); });
    onLevel(ID_EXPORT_TILED_MAP, [this](CChildFrame* child) { ExportTiledMap(child, {}); });
    commands.Add(ID_IMPORT_TILED_MAP, {.run = [this] { ImportTiledMap({}); }});
    onLevel(ID_EXPORT_TILESET, [this](CChildFrame* child) { ExportTileSet(child, {}); });
    onLevel(ID_EXPORT_PICTURE, [this](CChildFrame* child) { ExportPicture(child); });
    // Printing is not offered.
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        commands.Add(id, {.enabled = [] { return false; }});
    commands.Add(ID_APP_EXIT, {.run = [this] { close(); }});

    // The toggle flips the current visibility. checked reads the state back from the bar itself,
    // so the check mark stays right even when the bar was hidden some other way.
    commands.Add(ID_VIEW_TOOLBAR,
                 {.run = [this] { m_mainBar->setVisible(!m_mainBar->isVisible()); },
                  .checked = [this] { return m_mainBar->isVisible(); }});
    commands.Add(ID_VIEW_STATUS_BAR,
                 {.run = [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
                  .checked = [this] { return statusBar()->isVisible(); }});
    commands.Add(ID_DETAILED_TILES, {.run = [this] { SetDetailedTiles(!m_bDetailedTiles); },
                                     .checked = [this] { return m_bDetailedTiles; }});

    // onLevel serves only the enabling here. The child passed in is ignored, and the whole MDI
    // area is arranged.
    onLevel(ID_WINDOW_CASCADE, [this](CChildFrame*) { CascadeSubWindows(*m_mdiArea); });
    onLevel(ID_WINDOW_TILE_HORZ, [this](CChildFrame*) { TileSubWindows(*m_mdiArea, true); });
    onLevel(ID_WINDOW_TILE_VERT, [this](CChildFrame*) { TileSubWindows(*m_mdiArea, false); });
    commands.Add(ID_APP_ABOUT, {.run = [this] { AboutDialog(this).exec(); }});
}

// This returns null when the current subwindow is missing or is not a CChildFrame.
CChildFrame* CMainFrame::ActiveChild() const {
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

} // namespace krav
