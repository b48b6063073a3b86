/*
 * A ViewHost double that keeps each call the engine makes in public fields for tests to inspect.
 * Timer and radar calls go into events as text. Tool and stamp object are plain fields that tests
 * set, and RequestTool writes tool so a later CurrentTool returns it.
 */
#pragma once

#include "editing/ViewHost.h"
#include "support/FakePrompt.h"

#include <functional>
#include <string>
#include <vector>

namespace krav::test {

// A map view's window for tests: remembers what the engine asked for.
class RecordingHost final : public ViewHost {
public:
    void InvalidateClient(const Rect& client, bool) override { invalidated.push_back(client); }
    void UpdateNow() override {}
    void ScrollContents(int dx, int dy) override { scrolled.push_back({dx, dy}); }
    void ScrollBarsChanged() override {}
    // Written as, say, "start 2 50" for timer value 2 every 50 ms.
    void StartTimer(ViewTimer timer, int periodMs) override {
        events.push_back("start " + std::to_string(static_cast<int>(timer)) + " " +
                         std::to_string(periodMs));
    }
    void StopTimer(ViewTimer timer) override {
        events.push_back("stop " + std::to_string(static_cast<int>(timer)));
    }
    // Only the latest state is kept, not the sequence.
    void SetCapture(bool captured) override { capture = captured; }
    void Beep(BeepType type) override { beeps.push_back(static_cast<int>(type)); }
    Prompt& UserPrompt() override { return prompt; }
    void CellsChanged(const Rect& cells) override {
        // Recorded before the callback, so onChanged already sees this change in changed.
        changed.push_back(cells);
        if (onChanged)
            onChanged(cells);
    }
    void RadarViewScrolled(bool vertical) override {
        events.push_back(vertical ? "radar rows" : "radar columns");
    }
    void RadarViewRectChanged() override {}
    void RadarShowDocument() override {}
    ToolId CurrentTool() const override { return tool; }
    Cell GetStampObject() const override { return stampObject; }
    // The second member holds 1 for fore and 0 otherwise.
    void SetCurrentTile(int tile, bool fore) override { picked.push_back({tile, fore ? 1 : 0}); }
    void RequestTool(ToolId requested) override { tool = requested; }

    FakePrompt prompt;
    std::vector<Rect> invalidated;
    std::vector<Point> scrolled;
    std::vector<Rect> changed; // cells
    // Called for each change as it is told, when set.
    std::function<void(const Rect&)> onChanged;
    std::vector<std::string> events;
    std::vector<int> beeps;
    std::vector<Point> picked; // tile, fore
    bool capture = false;
    ToolId tool = ToolId::Pencil;
    Cell stampObject = OBJECT_6X6;
};

} // namespace krav::test
