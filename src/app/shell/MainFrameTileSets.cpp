// The main frame's tile sets: File > Import Tileset and File > Export Tileset.
#include "document/AtomicFile.h"
#include "document/CKRAVDoc.h"
#include "document/FileErrors.h"
#include "document/TileSetChooser.h"
#include "document/TileSetExport.h"
#include "palettes/TileInfoWnd.h"
#include "palettes/TileSetPaletteWnd.h"
#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"
#include "shell/ImportTileSetDialog.h"
#include "view/CKRAVView.h"

namespace krav {

// Does nothing without an active view. The first file accepted is remembered as the dialog's
// folder and handed to the chooser before the choice is applied; with no file selected, the
// chooser keeps whatever it last previewed.
void CMainFrame::RunImportTileset() {
    if (!ActiveView())
        return;
    ImportTileSetDialog dialog(this, DialogFolder(FileDialogKind::ImportTileset));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A name typed and accepted at once may never have been previewed; the file accepted is
    // the one chosen (one previewed already is not read again).
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty()) {
        RememberDialogFolder(FileDialogKind::ImportTileset, files.front());
        dialog.Chooser().Select(files.front().toStdString());
    }
    ApplyTileSetChoice(dialog.Chooser());
}

// Returns false when no view is active or the chooser does not apply its tile set to the document.
// On success it refreshes every view of that level, then rebuilds the tile palette and tile info
// from the active view's fore and back tiles and its new tile set image.
bool CMainFrame::ApplyTileSetChoice(TileSetChooser& chooser) {
    CKRAVView* active = ActiveView();
    if (!active)
        return false;
    CKRAVDoc& doc = active->Document();
    if (!chooser.ApplyTo(doc))
        return false;
    // One level can be open in several child frames, and they share its tile set, so every frame
    // showing this document is told, not only the active one.
    for (CChildFrame* child : ChildFrames())
        if (&child->Document() == &doc)
            child->View()->OnTileSetChanged();
    const MapViewEngine& engine = active->Engine();
    m_pTileSetPalette->SetupForView(engine.ForeTile(), engine.BackTile(), active->TileSetImage(),
                                    active, ViewClientOnScreen(*active));
    m_pTileInfo->SetupInfo(engine.ForeTile(), engine.BackTile(), active->TileSetImage());
    UpdateCommandUi();
    return true;
}

// An empty path from ExportPath ends the export with false and no message. Otherwise the tile
// set's BMP bytes go through WriteFileAtomically, and any error other than SaveError::None is
// shown with its reason.
bool CMainFrame::ExportTileSet(CChildFrame* child, const QString& chosen) {
    const CKRAVDoc& doc = child->Document();
    const QString path =
        ExportPath(chosen, doc, FileDialogKind::ExportTileset, tr("Export Tileset"),
                   QStringLiteral(".bmp"), tr("Bitmap Files (*.bmp)"));
    if (path.isEmpty())
        return false;
    std::string reason;
    if (WriteFileAtomically(path.toStdString(), TileSetBmpFile(*doc.GetTileSet()), &reason) !=
        SaveError::None) {
        m_prompt.ShowMessage(WithReason(
            tr("The tile set could not be written to %1.").arg(path).toStdString(), reason));
        return false;
    }
    return true;
}

} // namespace krav
