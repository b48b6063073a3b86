// The main frame's files: new levels, opening, saving, closing and the recent-file list.
#include "document/CKRAVDoc.h"
#include "frame/CommandIds.h"
#include "shell/CChildFrame.h"
#include "shell/CKRAVApp.h"
#include "shell/CMainFrame.h"
#include "view/CKRAVView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QSettings>

namespace krav {

namespace {

// The first filter in the list is the one the dialogs select by default.
QString LevelFilter() {
    return CMainFrame::tr("KRAV Files (*.lvl);;All Files (*)");
}

// canonicalFilePath resolves links and ".." but is empty for a file that does not exist. Missing
// paths therefore fall back to the absolute path, so two spellings of the same level still compare
// equal.
QString CanonicalPath(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

// The active level's own path, if any, is handed to StartFolder as a hint next to the folder
// stored in the profile for this kind of dialog.
QString CMainFrame::DialogFolder(FileDialogKind kind) const {
    QString levelPath;
    if (auto* child = qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow()))
        levelPath = QString::fromStdString(child->Document().GetPathName());
    return StartFolder(*CKRAVApp::Profile(), kind, levelPath);
}

void CMainFrame::RememberDialogFolder(FileDialogKind kind, const QString& chosen) {
    RememberFolder(*CKRAVApp::Profile(), kind, chosen);
}

// Suggests the level's title without ".lvl" plus the suffix, so a title of "cave.lvl" with suffix
// ".png" offers "cave.png". The return is empty when the dialog is cancelled. A typed "cave"
// becomes "cave.png", while "cave.bmp" is kept as typed.
QString CMainFrame::ExportPath(const QString& chosen, const CKRAVDoc& doc, FileDialogKind kind,
                               const QString& title, const QString& suffix, const QString& filter) {
    if (!chosen.isEmpty())
        return chosen;
    QString name = QString::fromStdString(doc.GetTitle());
    if (name.endsWith(QStringLiteral(".lvl"), Qt::CaseInsensitive))
        name.chop(4);
    QString path = QFileDialog::getSaveFileName(
        this, title, DialogFolder(kind) + QLatin1Char('/') + name + suffix, filter);
    if (path.isEmpty())
        return path;
    RememberDialogFolder(kind, path);
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

bool CMainFrame::NewLevel() {
    auto doc = std::make_unique<CKRAVDoc>();
    if (!doc->OnNewDocument(m_prompt))
        return false;
    // The counter advances only after OnNewDocument succeeds, so a failed New uses up no number.
    doc->SetTitle("KRAV" + std::to_string(m_nextUntitled++));
    AddChildFrame(std::move(doc));
    return true;
}

bool CMainFrame::OpenLevel(const QString& requested) {
    QString path = requested;
    if (path.isEmpty()) {
        path = QFileDialog::getOpenFileName(this, tr("Open"), DialogFolder(FileDialogKind::Open),
                                            LevelFilter());
        if (path.isEmpty())
            return false;
        RememberDialogFolder(FileDialogKind::Open, path);
    }
    // A level that is open already is brought forward rather than opened twice.
    if (CChildFrame* open = FrameOfPath(path)) {
        m_mdiArea->setActiveSubWindow(open);
        return true;
    }
    auto doc = std::make_unique<CKRAVDoc>();
    if (!doc->OnOpenDocument(QFileInfo(path).absoluteFilePath().toStdString(), m_prompt,
                             UnknownCodes::Ask)) {
        // Only a file that has vanished is dropped from the recent list. Other open failures keep
        // the entry.
        if (!QFileInfo::exists(path)) {
            m_recent.Remove(path);
            UpdateRecentMenu();
        }
        return false;
    }
    AddChildFrame(std::move(doc));
    m_recent.Add(path);
    UpdateRecentMenu();
    return true;
}

bool CMainFrame::SaveLevel(CChildFrame* child, bool askForName) {
    CKRAVDoc& doc = child->Document();
    QString path = QString::fromStdString(doc.GetPathName());
    // An untitled level (empty path) always asks for a name, even on plain Save.
    if (askForName || path.isEmpty()) {
        // The level's own name (or title) in the folder Save As was last used in.
        const QString name = path.isEmpty()
                                 ? QString::fromStdString(doc.GetTitle()) + QStringLiteral(".lvl")
                                 : QFileInfo(path).fileName();
        path = QFileDialog::getSaveFileName(
            this, tr("Save As"), DialogFolder(FileDialogKind::SaveAs) + QLatin1Char('/') + name,
            LevelFilter());
        if (path.isEmpty())
            return false;
        RememberDialogFolder(FileDialogKind::SaveAs, path);
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".lvl");
    }
    // On failure the recovery copy, the title and the recent list are left as they were.
    if (!doc.OnSaveDocument(path.toStdString(), m_prompt))
        return false;
    DropRecoveryCopy(child);
    child->UpdateTitle();
    m_recent.Add(path);
    UpdateRecentMenu();
    return true;
}

bool CMainFrame::CloseLevel(CChildFrame* child) {
    CKRAVDoc& doc = child->Document();
    if (doc.IsModified()) {
        // No closes without saving. Yes closes only if the save succeeds, so a cancelled Save As
        // dialog also keeps the level open.
        const auto answer = m_prompt.AskYesNoCancel(
            "KRAV",
            tr("Save changes to %1?").arg(QString::fromStdString(doc.GetTitle())).toStdString());
        if (answer == Prompt::Answer::Cancel)
            return false;
        if (answer == Prompt::Answer::Yes && !SaveLevel(child, false))
            return false;
    }
    CKRAVView* view = child->View();
    // Every pointer to the view is cleared before close() deletes it, so neither the frame nor the
    // hub keeps a dangling view.
    if (m_lastActiveView == view)
        m_lastActiveView = nullptr;
    if (m_hub.ActiveView() == &view->Engine())
        m_hub.SetActiveView(nullptr);
    if (ChildFrames().size() == 1)
        SavePaletteLayout(); // as the user left them, before the last view hides them
    m_hub.ViewClosed();
    DropRecoveryCopy(child);
    child->m_bClosing = true;
    child->close(); // deletes it
    UpdateMenuBar();
    // With null, OnSubWindowActivated falls back to the MDI area's current subwindow: whatever
    // remains after the close, or none.
    OnSubWindowActivated(nullptr);
    return true;
}

void CMainFrame::OpenHandedOver(const QStringList& files) {
    // Started with no files, the app opens one new untitled level instead.
    if (files.isEmpty())
        NewLevel();
    for (const QString& file : files)
        OpenLevel(file);
    // The user asked for these levels from the desktop: show them.
    if (isMinimized())
        showMaximized();
    raise();
    activateWindow();
    RequestCommandUiUpdate();
}

CChildFrame* CMainFrame::FrameOfPath(const QString& path) const {
    const QString wanted = CanonicalPath(path);
    // Untitled children, whose path is empty, never match.
    for (CChildFrame* child : ChildFrames()) {
        const QString open = QString::fromStdString(child->Document().GetPathName());
        if (!open.isEmpty() && CanonicalPath(open) == wanted)
            return child;
    }
    return nullptr;
}

} // namespace krav
