// krav-lvl play: the editor without a display. A script's input goes through the same engine
// and main-frame logic as the editor's, and what the editor would show is printed.
#include "PlaySession.h"

#include "CliMessages.h"
#include "LevelFiles.h"
#include "OutputFiles.h"
#include "frame/CommandIds.h"
#include "frame/StatusPanes.h"

#include <algorithm>
#include <iostream>
#include <iterator>

namespace krav::cli {

// The prompt declines any question no answer step has supplied, and it is given standard output.
// The hub works with m_frame and with this same prompt.
PlaySession::PlaySession(std::string level, std::string out, std::string script)
    : m_level(std::move(level)), m_out(std::move(out)), m_script(std::move(script)),
      m_prompt(ScriptedPrompt::WhenUnanswered::Decline, &std::cout), m_hub(m_frame, m_prompt) {}

// Two documents are built. One is edited in the first view; m_opened stays as the level started,
// so OUT can receive it when closing discards the changes.
bool PlaySession::Open() {
    auto doc = std::make_unique<CKRAVDoc>();
    m_opened = std::make_unique<CKRAVDoc>();
    if (m_level == "new") {
        if (!doc->OnNewDocument(m_prompt) || !m_opened->OnNewDocument(m_prompt))
            return false;
        doc->SetTitle(NextUntitled());
    } else {
        std::vector<std::string> warnings;
        if (!ReadLevelFile(*doc, m_level, warnings))
            return false;
        for (const auto& text : warnings)
            m_prompt.ShowMessage(text); // the level still opens
        ScriptedPrompt again;           // its warnings were shown once
        // Uses the same unknown-codes setting ReadLevelFile used, so both copies read the level
        // alike.
        if (!m_opened->OnOpenDocument(m_level, again, LevelUnknownCodes()))
            return false;
    }
    AddView(std::move(doc), true);
    return true;
}

void PlaySession::AddView(std::unique_ptr<CKRAVDoc> doc, bool first) {
    PlayView view;
    view.doc = std::move(doc);
    view.first = first;
    view.host = std::make_unique<HubViewHost>(m_hub, m_prompt);
    view.host->onBeep = [this](int type) { m_prompt.Beep(type); };
    view.engine = std::make_unique<MapViewEngine>(*view.doc, *view.host);
    MapViewEngine* engine = view.engine.get();
    // The engine lives on the heap, owned through a unique_ptr. Moving the PlayView into m_views
    // does not move the engine, so the captured pointer stays valid while the view exists.
    view.doc->SetUpdateAllViews([engine] { engine->OnUpdate(0); });
    // Opens at the size from the last size step, so a size given before the view opens still
    // applies.
    engine->OnInitialUpdate(m_width, m_height);
    m_views.push_back(std::move(view));
    // The new view becomes active. The hub is told it opened before it is made the active view.
    m_active = m_views.size() - 1;
    m_hub.ViewOpened();
    m_hub.SetActiveView(engine);
}

std::string PlaySession::NextUntitled() {
    // Each call takes the next number, so untitled levels never share a title.
    return cli_messages::UNTITLED + std::to_string(m_nextUntitled++);
}

PlaySession::PlayView* PlaySession::Active() {
    // Null once every view is closed; each caller checks for it.
    return m_views.empty() ? nullptr : &m_views[m_active];
}

// Buttons come from the held state of earlier steps; shift and control come from this step alone.
int PlaySession::MouseFlags(bool shift, bool ctrl) const {
    return (m_leftHeld ? MK_LBUTTON : 0) | (m_rightHeld ? MK_RBUTTON : 0) | (shift ? MK_SHIFT : 0) |
           (ctrl ? MK_CONTROL : 0);
}

void PlaySession::Mouse(MapViewEngine& view, const PlayStep& step) {
    using K = PlayStep::Kind;
    const Point at{step.a, step.b};
    const MouseButton button = step.left ? MouseButton::Left : MouseButton::Right;
    switch (step.kind) {
    case K::Down:
        (step.left ? m_leftHeld : m_rightHeld) = true;
        view.OnButtonDown(button, MouseFlags(step.shift, step.ctrl), at);
        break;
    case K::Up:
        (step.left ? m_leftHeld : m_rightHeld) = false;
        view.OnButtonUp(button, MouseFlags(step.shift, step.ctrl), at);
        break;
    case K::Move:
        // A move sets exactly the buttons it names as held; a move naming none releases both.
        m_leftHeld = step.left;
        m_rightHeld = step.right;
        view.OnMouseMove(MouseFlags(step.shift, step.ctrl), at);
        break;
    case K::DoubleClick: {
        // The second click of a double-click: the double-click itself, then its release.
        const int flags = MouseFlags(false, false) | (step.left ? MK_LBUTTON : MK_RBUTTON);
        view.OnDoubleClick(button, flags, at);
        view.OnButtonUp(button, flags & ~(step.left ? MK_LBUTTON : MK_RBUTTON), at);
        break;
    }
    default:
        break;
    }
}

void PlaySession::Command(int id) {
    switch (id) {
    case ID_FILE_NEW: {
        auto doc = std::make_unique<CKRAVDoc>();
        // When the new document cannot be created, no view is added and the session is left as it
        // was.
        if (!doc->OnNewDocument(m_prompt))
            return;
        doc->SetTitle(NextUntitled());
        AddView(std::move(doc), false);
        return;
    }
    case ID_FILE_CLOSE:
        Close();
        return;
    case ID_VIEW_TOOLBAR:
        // The frame's toolbar and status bar are kept as session flags and reported by
        // PrintChecks. Every other id goes to the hub, and one the hub refuses prints DISABLED
        // with the id.
        m_mainToolbar = !m_mainToolbar;
        return;
    case ID_VIEW_STATUS_BAR:
        m_statusBar = !m_statusBar;
        return;
    default:
        if (!m_hub.Execute(id))
            std::cout << cli_messages::DISABLED << id << '\n';
    }
}

void PlaySession::Close() {
    PlayView* view = Active();
    if (!view) {
        // With no view open, close is reported like a disabled menu command.
        std::cout << cli_messages::DISABLED << ID_FILE_CLOSE << '\n';
        return;
    }
    CKRAVDoc& doc = *view->doc;
    // A modified level asks Yes/No/Cancel, answered from the queued answer steps. Cancel, or a Yes
    // whose save fails, leaves the view open.
    if (doc.IsModified()) {
        const auto answer = m_prompt.AskYesNoCancel(cli_messages::SAVE_CHANGES_TITLE,
                                                    cli_messages::SaveChanges(doc.GetTitle()));
        if (answer == Prompt::Answer::Cancel)
            return;
        if (answer == Prompt::Answer::Yes && !SaveToItsFile(*view))
            return;
        // Discarding the first view's changes still writes OUT, using m_opened, the level as it
        // was opened. Other views are simply dropped.
        if (answer == Prompt::Answer::No && view->first) {
            m_outWritten = true;
            SaveLevel(*m_opened, m_out);
        }
    } else if (view->first) {
        m_outWritten = true;
        SaveLevel(doc, m_out);
    }
    // The hub drops the active view before the erase, so it never holds the engine that is about
    // to be destroyed.
    m_hub.SetActiveView(nullptr);
    m_hub.ViewClosed();
    m_views.erase(m_views.begin() + static_cast<std::ptrdiff_t>(m_active));
    if (m_views.empty())
        return;
    // As the editor's window area does: the next window in the order they were opened, or
    // the first when the last one closed.
    if (m_active >= m_views.size())
        m_active = 0;
    m_hub.SetActiveView(m_views[m_active].engine.get());
}

bool PlaySession::SaveToItsFile(PlayView& view) {
    // The first view always saves to OUT, never to its own path name.
    if (view.first) {
        m_outWritten = true;
        return SaveLevel(*view.doc, m_out);
    }
    // A new level never saved would need a file name from a dialog, which a script cannot
    // answer: as if that dialog was cancelled.
    const std::string path = view.doc->GetPathName();
    return !path.empty() && SaveLevel(*view.doc, path);
}

bool PlaySession::SaveLevel(CKRAVDoc& doc, const std::string& path) {
    // Only the script counts as an input, so saving over the level that was read is allowed, as
    // Save does in the editor.
    if (!OutputsSpareInputs({m_script}, {path})) {
        m_saveFailed = true;
        return false;
    }
    if (doc.OnSaveDocument(path, m_prompt))
        return true;
    // Shown as the editor shows it, and on standard error for whoever runs the script.
    std::cerr << cli_messages::PREFIX << path << ": " << m_prompt.messages.back() << '\n';
    // RunPlay checks this after each step and stops the script.
    m_saveFailed = true;
    return false;
}

bool PlaySession::Finish() {
    // A first view still open is saved to OUT now. Otherwise OUT must have been written when that
    // view closed, with no save having failed.
    for (PlayView& view : m_views)
        if (view.first)
            return SaveLevel(*view.doc, m_out);
    return m_outWritten && !m_saveFailed;
}

bool PlaySession::Expect(bool holds, const std::string& what) {
    // RunPlay stops the script on a false result, so the first failed expectation is the last line
    // printed.
    if (!holds)
        std::cout << cli_messages::EXPECT_FAILED << what << '\n';
    return holds;
}

void PlaySession::PrintChecks() const {
    // Checked states come from the hub for the view toggles and for each tool, and the session's
    // two frame flags are added. Sorting makes the printed order independent of how the list was
    // built.
    std::vector<int> ids{ID_VIEW_TOOLS_TOOLBAR,     ID_TOGGLE_GRID,  ID_TOGGLE_TILESET,
                         ID_TOGGLE_SPECIAL_OBJECTS, ID_TOGGLE_RADAR, ID_TOGGLE_TILE_INFO};
    for (const ToolId tool : ALL_TOOLS)
        ids.push_back(CommandOf(tool));
    std::vector<int> checked;
    for (const int id : ids)
        if (m_hub.State(id).checked)
            checked.push_back(id);
    if (m_mainToolbar)
        checked.push_back(ID_VIEW_TOOLBAR);
    if (m_statusBar)
        checked.push_back(ID_VIEW_STATUS_BAR);
    std::sort(checked.begin(), checked.end());
    std::cout << cli_messages::CHECKS;
    for (const int id : checked)
        std::cout << ' ' << id;
    std::cout << '\n';
}

bool PlaySession::Run(const PlayStep& step) {
    using K = PlayStep::Kind;
    switch (step.kind) {
    case K::Size:
        // The size is kept for views opened later and applied now only to the active view; other
        // open views keep their size.
        m_width = step.a;
        m_height = step.b;
        if (PlayView* view = Active())
            view->engine->OnSize(step.a, step.b);
        return true;
    case K::Tool:
    case K::Command:
    case K::Accel:
        Command(step.a);
        return true;
    case K::Answer:
        // Answers queue in order, and each question takes the next one.
        m_prompt.answers.push_back(step.yes);
        return true;
    case K::Tile:
        m_hub.ChooseTile(step.a, step.yes);
        return true;
    case K::Object:
        m_frame.object = static_cast<Cell>(step.a);
        m_hub.SelectStampObject(static_cast<Cell>(step.a));
        return true;
    case K::New:
        Command(ID_FILE_NEW);
        return true;
    case K::Close:
        Close();
        return true;
    case K::View:
        // View numbers are 1-based in the order the views were opened. A number out of range is a
        // failed expectation and ends the script.
        if (step.a < 1 || static_cast<std::size_t>(step.a) > m_views.size())
            return Expect(false, cli_messages::NoViewNumber(step.a));
        m_active = static_cast<std::size_t>(step.a - 1);
        m_hub.SetActiveView(m_views[m_active].engine.get());
        return true;
    case K::PrintStatus: {
        PlayView* view = Active();
        for (const auto& text : StatusPaneTexts(view ? view->engine.get() : nullptr))
            std::cout << text << '\n';
        return true;
    }
    case K::PrintChecks:
        PrintChecks();
        return true;
    case K::Down:
    case K::Up:
    case K::Move:
    case K::DoubleClick:
    case K::Key:
    case K::Wheel:
    case K::Tick:
        // With every view closed there is no window to take the input.
        if (PlayView* view = Active())
            RunOnView(*view, step);
        return true;
    default:
        break;
    }
    // Every remaining kind needs a view. With none open, the step fails and the script stops.
    PlayView* view = Active();
    if (!view)
        return Expect(false, cli_messages::NO_VIEW);
    return RunOnView(*view, step);
}

bool PlaySession::RunOnView(PlayView& active, const PlayStep& step) {
    using K = PlayStep::Kind;
    MapViewEngine& view = *active.engine;
    switch (step.kind) {
    case K::Down:
    case K::Up:
    case K::Move:
    case K::DoubleClick:
        Mouse(view, step);
        break;
    case K::Key:
        view.OnKeyDown(step.key, step.shift, step.ctrl);
        break;
    case K::Wheel:
        // The wheel turns away from the user for a positive delta, as the editor's view
        // reports it, with the desktop's usual three lines a notch.
        view.OnMouseWheel({.delta = {0, step.a},
                           .client = {step.b, step.c},
                           .shift = step.shift,
                           .control = step.ctrl});
        break;
    case K::Tick:
        // Only a running timer ticks, as in the editor.
        if (active.host->IsTimerRunning(static_cast<ViewTimer>(step.a)))
            view.OnTimer(static_cast<ViewTimer>(step.a), {step.b, step.c});
        break;
    case K::Save:
        return SaveLevel(*active.doc, step.text);
    case K::ExpectCell: {
        // The cell is cast to int32 before the 64-bit comparison, so an expected value outside the
        // int32 range never matches.
        const auto actual = static_cast<std::int32_t>(view.Document().GetCell(step.b, step.a));
        return Expect(actual == step.value,
                      cli_messages::CellIsNot(step.a, step.b, actual, step.value));
    }
    case K::ExpectFlags:
        return Expect(view.FlagCount() == step.a,
                      cli_messages::FlagsAreNot(view.FlagCount(), step.a));
    case K::ExpectText: {
        // The parser keeps the pane within 1 to 5, so the index lies within 0 to 4.
        const std::string actual = StatusPaneTexts(&view)[static_cast<std::size_t>(step.a - 1)];
        return Expect(actual == step.text, cli_messages::PaneShowsNot(step.a, actual, step.text));
    }
    case K::PrintCell:
        // Printed as a number through the same int32 cast that expect-cell compares against.
        std::cout << "cell " << step.a << ' ' << step.b << ": "
                  << static_cast<std::int32_t>(view.Document().GetCell(step.b, step.a)) << '\n';
        break;
    case K::PrintFlags:
        std::cout << "flags: " << view.FlagCount() << '\n';
        break;
    case K::PrintModified:
        std::cout << "modified: " << (active.doc->IsModified() ? "yes" : "no") << '\n';
        break;
    default:
        break;
    }
    return true;
}

} // namespace krav::cli
