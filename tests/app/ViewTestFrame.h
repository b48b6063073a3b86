/*
 * Implements every ViewFrame hook a CKRAVView calls, so a test can build a view without a real
 * main window. Tests read radarScrolls and may set radar, picture and detailedTiles directly. Each
 * radar call is forwarded only while radar is non-null, and it sends the view's visible cell
 * rectangle as read from the engine's geometry at the moment of the call.
 */
#pragma once

// A main frame around map views that counts how often the radar is told of scrolling, and
// passes the views' changes on to a radar window when it is given one.
#include "frame/HeadlessFrame.h"
#include "frame/MainFrameHub.h"
#include "palettes/CRadarWnd.h"
#include "support/FakePrompt.h"
#include "view/CKRAVView.h"
#include "view/ViewFrame.h"

#include <QImage>

namespace krav::test {

class TestViewFrame final : public ViewFrame {
public:
    MainFrameHub& Hub() override { return hub; }
    Prompt& UserPrompt() override { return prompt; }
    const QImage& ObjectPicture(int) const override { return picture; }
    QCursor ToolCursor(ToolId) const override { return {}; }
    QCursor MoveCursor() const override { return {}; }
    void CellsChanged(CKRAVView&, const Rect& cells) override {
        if (radar)
            radar->UpdateCells(cells);
    }
    // The count rises before the null check, so a test can see that a scroll was reported without
    // setting up a CRadarWnd.
    void RadarViewScrolled(CKRAVView& view, bool vertical) override {
        ++radarScrolls;
        if (!radar)
            return;
        const Rect area = Area(view);
        // Only the axis that scrolled is passed on: rows as the area's top and bottom, columns as
        // its left and right.
        vertical ? radar->ScrollViewRows(area.top, area.bottom)
                 : radar->ScrollViewCols(area.left, area.right);
    }
    void RadarViewRectChanged(CKRAVView& view) override {
        if (radar)
            radar->SetViewRect(Area(view));
    }
    void RadarShowDocument(CKRAVView& view) override {
        if (radar)
            radar->ShowDocument(&view.Document(), &view.Engine().Radar(), Area(view));
    }
    bool DetailedTilesWhenZoomedOut() const override { return detailedTiles; }

    HeadlessFrame frame;
    FakePrompt prompt;
    // Members are built in declaration order, so frame and prompt exist before the hub that takes
    // them; moving this line above them would hand the hub unbuilt members.
    MainFrameHub hub{frame, prompt};
    QImage picture;
    int radarScrolls = 0;
    CRadarWnd* radar = nullptr;
    bool detailedTiles = false;

private:
    static Rect Area(CKRAVView& view) {
        const ViewGeometry& geometry = view.Engine().Geometry();
        return {geometry.LeftCol(), geometry.TopRow(), geometry.RightCol(), geometry.BottomRow()};
    }
};

} // namespace krav::test
