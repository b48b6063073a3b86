// The undo and redo history of a map view: bounded stacks, steps that move between them with
// their entries reused, the flag limit while writing back, and what the view is told.
#include "document/Messages.h"
#include "editing/UndoHistory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace krav {
namespace {

// A map over a plain array that counts what the history reports.
class FakeMap final : public MapTarget {
public:
    // Every cell starts as EMPTY_CELL, so undoing every step of a test that began on a fresh map
    // must leave EMPTY_CELL everywhere, as the whole-map test counts.
    std::vector<Cell> cells = std::vector<Cell>(MAP_CELLS, EMPTY_CELL);
    // Running flag count that the history reads and writes through Flags(); Paint keeps it in step
    // with the cells, but writing through At does not, so tests that set cells with At leave it
    // unchanged.
    int flags = 0;
    // Every rectangle reported through CellsChanged, in order, so tests can check both how many
    // reports came and which was last.
    std::vector<Rect> blocks;
    std::vector<std::string> messages;
    // Counts SetModified calls; the tests expect undo and redo never to make one.
    int modified = 0;

    Cell* Cells() override { return cells.data(); }
    int& Flags() override { return flags; }
    void CellsChanged(const Rect& cells) override { blocks.push_back(cells); }
    void SetModified() override { ++modified; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    // Row-major: x is the column and y the row, so index y * MAP_SIZE + x.
    Cell& At(int x, int y) { return cells[y * MAP_SIZE + x]; }

    // Writes a cell the way an editing tool does: old value recorded, flags counted. The
    // caller keeps below the flag limit.
    void Paint(ChangeList& list, int x, int y, Cell value) {
        Cell& cell = At(x, y);
        // Recorded before the write while `cell` still holds the old value, so the list keeps what
        // was there before this write.
        RecordChange(list, x, y, cell);
        // Keeps the counter exact by difference: a flag over a tile adds 1 - 0 = 1, a tile over a
        // flag adds 0 - 1 = -1, and a flag over a flag adds 0.
        flags += (value == FLAG_CELL) - (cell == FLAG_CELL);
        cell = value;
    }
    // A change that never reaches the history (as when its record was lost).
    void PaintUnrecorded(int x, int y, Cell value) {
        // The list is dropped on return, so the cell and the flag count change with nothing the
        // history could undo.
        ChangeList lost;
        Paint(lost, x, y, value);
    }

    // Recounts from the cells, so tests can check that the running counter still agrees with the
    // map.
    int CountFlags() const {
        return static_cast<int>(std::count(cells.begin(), cells.end(), FLAG_CELL));
    }
};

struct Painted {
    int x;
    int y;
    Cell value;
};

// Compares whole maps without printing four million cells.
::testing::AssertionResult SameMap(const std::vector<Cell>& actual,
                                   const std::vector<Cell>& expected) {
    // Stops at the first differing cell; `expected` must be at least as long as `actual`.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    if (a == actual.end())
        return ::testing::AssertionSuccess();
    // The flat index is split back into a column (index % MAP_SIZE) and a row (index / MAP_SIZE)
    // for the message.
    const auto index = a - actual.begin();
    return ::testing::AssertionFailure() << "cell (" << index % MAP_SIZE << ", " << index / MAP_SIZE
                                         << ") holds " << *a << ", expected " << *e;
}

class History : public ::testing::Test {
protected:
    // Paints the cells in the order given and returns their old values in that same order.
    ChangeList Paint(std::initializer_list<Painted> cells) {
        ChangeList list;
        for (const Painted& p : cells)
            map.Paint(list, p.x, p.y, p.value);
        return list;
    }
    // The endpoints come from the first and last cell given, so the list must not be empty.
    StrokeSegment Segment(std::initializer_list<Painted> cells) {
        StrokeSegment segment;
        segment.x0 = cells.begin()->x;
        segment.y0 = cells.begin()->y;
        segment.x1 = std::prev(cells.end())->x;
        segment.y1 = std::prev(cells.end())->y;
        segment.changes = Paint(cells);
        return segment;
    }
    // Every step made here is recorded as UndoKind::Cells.
    void Step(std::initializer_list<Painted> cells) {
        history.PushUndo(UndoKind::Cells, Paint(cells));
    }
    void Undo() { history.UndoRedo(map, ApplyMode::Undo); }
    void Redo() { history.UndoRedo(map, ApplyMode::Redo); }
    // Newest() is dereferenced, so the stack must hold at least one step.
    UndoKind NewestUndoKind() const { return history.GetUndoStack().Newest()->kind; }
    UndoKind NewestRedoKind() const { return history.GetRedoStack().Newest()->kind; }

    // Fills row `row` from column 0 with flags until the map holds `count` of them.
    void PlaceFlags(int row, int count) {
        // Writes `count` flags in columns 0 to count - 1 without recording them, so no undo can
        // take them away.
        for (int x = 0; x < count; ++x)
            map.PaintUnrecorded(x, row, FLAG_CELL);
    }

    FakeMap map;
    UndoHistory history;
};

TEST_F(History, EachStackKeepsItsTenNewestSteps) {
    // MAX_HISTORY + 1 steps, where step i writes the value i at (i, 0), so the oldest step (i = 0)
    // is pushed out of the bounded undo stack.
    for (int i = 0; i <= MAX_HISTORY; ++i)
        Step({{i, 0, static_cast<Cell>(i)}});
    EXPECT_EQ(history.GetUndoStack().Count(), MAX_HISTORY);

    for (int i = 0; i < MAX_HISTORY; ++i) {
        ASSERT_TRUE(history.CanUndo()) << "undo " << i;
        Undo();
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(map.At(0, 0), 0u) << "the first step was dropped and stays";
    for (int i = 1; i <= MAX_HISTORY; ++i)
        EXPECT_EQ(map.At(i, 0), EMPTY_CELL) << i;
    // Each undo moves its step onto the redo stack, so after MAX_HISTORY undos the redo stack is
    // full.
    EXPECT_EQ(history.GetRedoStack().Count(), MAX_HISTORY);

    // The redo stack is bounded too: the first step undone (the eleventh) makes room.
    Step({{20, 0, 20}});
    // Undoing step 20 pushes onto a full redo stack; its oldest entry is step MAX_HISTORY, the
    // first one undone, so that step is lost and its cell stays empty.
    Undo();
    EXPECT_EQ(history.GetRedoStack().Count(), MAX_HISTORY);
    while (history.CanRedo())
        Redo();
    EXPECT_EQ(map.At(20, 0), 20u);
    for (int i = 1; i < MAX_HISTORY; ++i)
        EXPECT_EQ(map.At(i, 0), static_cast<Cell>(i)) << i;
    EXPECT_EQ(map.At(MAX_HISTORY, 0), EMPTY_CELL);
    // Step 20 plus steps 1 to MAX_HISTORY - 1 make MAX_HISTORY redone steps.
    EXPECT_EQ(history.GetUndoStack().Count(), MAX_HISTORY);
}

TEST_F(History, AStepThatChangedNothingPushesNothing) {
    Step({{1, 1, 5}});
    Step({{2, 2, 6}});
    // Leaves step 1 on the undo stack and step 2 on the redo stack; this undo is the one block the
    // test expects.
    Undo();

    ChangeList noChanges;
    // Empty payloads of both kinds, and empty lists applied either way, must push nothing, must
    // leave the redo stack as it is and must report no block.
    history.PushUndo(UndoKind::Cells, ChangeList{});
    history.PushUndo(UndoKind::ConnectedLine, SegmentList{});
    history.ApplyChangeList(map, noChanges, ApplyMode::Undo);
    history.ApplyChangeList(map, noChanges, ApplyMode::Redo);

    EXPECT_EQ(history.GetUndoStack().Count(), 1);
    EXPECT_EQ(history.GetRedoStack().Count(), 1);
    EXPECT_EQ(map.blocks.size(), 1u) << "only the undo repainted";
    Redo();
    EXPECT_EQ(map.At(2, 2), 6u);
}

TEST_F(History, AStrokeThroughACellTwiceUndoesToBeforeAndRedoesToAfter) {
    // Written directly, so 42 is the value (3, 3) holds before the stroke.
    map.At(3, 3) = 42;
    // (3, 3) is written twice (42 to 5, then 5 to 7), so it has two old values in one list; undo
    // must end at the earlier one, 42, and redo at the last value written, 7.
    Step({{3, 3, 5}, {4, 3, 6}, {3, 3, 7}, {4, 3, EMPTY_CELL}});
    ASSERT_EQ(history.GetUndoStack().Count(), 1);

    Undo();
    EXPECT_EQ(map.At(3, 3), 42u);
    EXPECT_EQ(map.At(4, 3), EMPTY_CELL);
    Redo();
    EXPECT_EQ(map.At(3, 3), 7u);
    EXPECT_EQ(map.At(4, 3), EMPTY_CELL);
    Undo();
    EXPECT_EQ(map.At(3, 3), 42u);
    EXPECT_EQ(map.modified, 0) << "undo and redo leave the modified flag alone";
}

TEST_F(History, RedoAfterANewEditStillWritesTheUndoneStep) {
    Step({{8, 8, 3}});
    Undo();
    Step({{8, 8, 9}, {9, 8, 1}});
    ASSERT_TRUE(history.CanRedo()) << "a new edit keeps the redo stack";

    // Redo writes the undone value 3 over the new edit's 9, and records the 9 it overwrote; (9, 8)
    // keeps the new edit's 1 because the undone step never touched it.
    Redo();
    EXPECT_EQ(map.At(8, 8), 3u);
    EXPECT_EQ(map.At(9, 8), 1u);
    EXPECT_FALSE(history.CanRedo());
    Undo();
    EXPECT_EQ(map.At(8, 8), 9u) << "the value the redo overwrote comes back";
}

TEST_F(History, AConnectedLineIsOneStepBothWays) {
    map.At(2, 0) = 4; // the joints are written twice; this one held a tile before
    const std::vector<Cell> before = map.cells;
    SegmentList stroke;
    // Consecutive segments share a joint, (2, 0) and then (2, 2), so each joint has an old value
    // in two segments; undoing the whole stroke must leave the older one, for example 4 at (2, 0)
    // and not 7.
    stroke.push_back(Segment({{0, 0, 7}, {1, 0, 7}, {2, 0, 7}}));
    stroke.push_back(Segment({{2, 0, 8}, {2, 1, 8}, {2, 2, 8}}));
    stroke.push_back(Segment({{2, 2, 9}, {1, 2, 9}, {0, 2, 9}}));
    const std::vector<Cell> after = map.cells;
    history.PushUndo(UndoKind::ConnectedLine, std::move(stroke));

    Undo();
    EXPECT_TRUE(SameMap(map.cells, before));
    EXPECT_FALSE(history.CanUndo());
    Redo();
    EXPECT_TRUE(SameMap(map.cells, after));
    ASSERT_EQ(history.GetUndoStack().Count(), 1);
    EXPECT_EQ(NewestUndoKind(), UndoKind::ConnectedLine);
    // The undo and the redo each repaint three segments, 3 + 3 = 6 reports.
    EXPECT_EQ(map.blocks.size(), 6u) << "each segment repaints its own cells";
    Undo();
    EXPECT_TRUE(SameMap(map.cells, before));
}

TEST_F(History, UndoKeepsTheKindAndRedoRecordsSegmentsOrCells) {
    struct Case {
        UndoKind kind;
        UndoKind afterRedo;
    };
    // Undo keeps the pushed kind on the redo stack, but a redo records its payload again: the line
    // kinds come back as ConnectedLine, and Stamp and Fill as Cells.
    for (const Case c : {Case{UndoKind::ConnectedLine, UndoKind::ConnectedLine},
                         {UndoKind::Line, UndoKind::ConnectedLine},
                         {UndoKind::Stamp, UndoKind::Cells},
                         {UndoKind::Cells, UndoKind::Cells},
                         {UndoKind::Fill, UndoKind::Cells}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        UndoHistory fresh;
        // The payload type follows the kind: a segment list for the line kinds, a change list for
        // the rest.
        if (IsSegmentKind(c.kind)) {
            SegmentList line;
            line.push_back(Segment({{5, 5, 1}}));
            fresh.PushUndo(c.kind, std::move(line));
        } else {
            fresh.PushUndo(c.kind, Paint({{5, 5, 1}}));
        }
        fresh.UndoRedo(map, ApplyMode::Undo);
        EXPECT_EQ(fresh.GetRedoStack().Newest()->kind, c.kind);
        fresh.UndoRedo(map, ApplyMode::Redo);
        EXPECT_EQ(fresh.GetUndoStack().Newest()->kind, c.afterRedo);
        fresh.UndoRedo(map, ApplyMode::Undo);
        EXPECT_EQ(fresh.GetRedoStack().Newest()->kind, c.afterRedo);
    }
}

TEST_F(History, RestoringFlagsPastTheLimitCancelsTheRestOfTheStep) {
    // Row 100 now holds MAX_FLAGS flags; the step below erases two of them and writes a tile.
    PlaceFlags(100, MAX_FLAGS);
    // Recorded first to last; undo writes back the tile first, then meets the flags.
    Step({{0, 100, EMPTY_CELL}, {1, 100, EMPTY_CELL}, {5, 5, 4}});
    ASSERT_EQ(map.flags, MAX_FLAGS - 2);
    // Two unrecorded flags bring the count back to MAX_FLAGS, so undo has no room to restore
    // either erased flag.
    map.PaintUnrecorded(0, 200, FLAG_CELL);
    map.PaintUnrecorded(1, 200, FLAG_CELL);

    // Undo works newest first: (5, 5) goes back to empty; (1, 100) would pass the limit, so it and
    // the older (0, 100) are skipped, and one message is shown.
    Undo();
    EXPECT_EQ(map.At(5, 5), EMPTY_CELL);
    EXPECT_EQ(map.At(1, 100), EMPTY_CELL);
    EXPECT_EQ(map.At(0, 100), EMPTY_CELL) << "the cancelled change takes the older ones along";
    EXPECT_EQ(map.flags, MAX_FLAGS);
    EXPECT_EQ(map.CountFlags(), MAX_FLAGS);
    EXPECT_EQ(map.messages, std::vector<std::string>{messages::HISTORY_FLAG_LIMIT});
    ASSERT_FALSE(map.blocks.empty());
    // Rectangles are left, top, right, bottom with the right and bottom edges exclusive, so the
    // single cell (5, 5) is reported as {5, 5, 6, 6}.
    EXPECT_EQ(map.blocks.back(), (Rect{5, 5, 6, 6}));

    // What was written back is the whole of the redo step.
    EXPECT_FALSE(history.CanUndo());
    // The redo step holds only what the cut-short undo wrote, so it repaints (5, 5) and no flags.
    Redo();
    EXPECT_EQ(map.At(5, 5), 4u);
    EXPECT_EQ(map.At(1, 100), EMPTY_CELL);
    EXPECT_EQ(map.flags, MAX_FLAGS);
}

TEST_F(History, AFlagGoesBackOverAFlagAtTheLimit) {
    PlaceFlags(100, MAX_FLAGS);
    // Turns one of the MAX_FLAGS flags into a tile, leaving MAX_FLAGS - 1; the unrecorded flag
    // after it brings the count back to MAX_FLAGS.
    Step({{0, 100, 3}});
    map.PaintUnrecorded(0, 100, FLAG_CELL);

    // Writing a flag over a flag changes the count by 0, so the limit is not hit and no message
    // appears.
    Undo();
    EXPECT_TRUE(map.messages.empty());
    EXPECT_EQ(map.At(0, 100), FLAG_CELL);
    EXPECT_EQ(map.flags, MAX_FLAGS);
    EXPECT_TRUE(history.CanRedo());
}

TEST_F(History, ApplyingReportsTheBoundingBoxOfTheCellsWrittenOnce) {
    // (5, 7) is written twice but enters the box once; the cells span columns 5 to 300 and rows 2
    // to 1023, which gives {5, 2, 301, 1024}.
    Step({{5, 7, 1}, {300, 2, 1}, {10, 1023, 1}, {5, 7, 2}});
    Undo();
    // One report, not one per cell: a whole-map step has a million.
    EXPECT_EQ(map.blocks, std::vector<Rect>{(Rect{5, 2, 301, 1024})});

    // Putting cells back after a failed operation leaves the history as it is.
    ChangeList failed = Paint({{1023, 0, 9}, {0, 1023, 9}});
    map.blocks.clear();
    // Discard writes the old values back, empties the list and reports one block, but pushes onto
    // neither stack; the two corner cells span the whole map.
    history.ApplyChangeList(map, failed, ApplyMode::Discard);
    EXPECT_EQ(map.At(1023, 0), EMPTY_CELL);
    EXPECT_EQ(map.At(0, 1023), EMPTY_CELL);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(map.blocks, std::vector<Rect>{(Rect{0, 0, 1024, 1024})});
    EXPECT_FALSE(history.CanUndo());
    // The redo stack still holds the step undone earlier in this test.
    EXPECT_EQ(history.GetRedoStack().Count(), 1);
}

TEST_F(History, TakingBackASegmentLeavesTheStacksAlone) {
    map.At(6, 6) = 11;
    StrokeSegment segment = Segment({{6, 6, FLAG_CELL}, {7, 6, FLAG_CELL}});
    ASSERT_EQ(map.flags, 2);

    StrokeSegment inverse;
    // Writes the segment's old values back, empties it, and fills `inverse` with what it
    // overwrote; the flag count goes from 2 to 0.
    history.ApplySegment(map, segment, &inverse);
    EXPECT_EQ(map.At(6, 6), 11u);
    EXPECT_EQ(map.At(7, 6), EMPTY_CELL);
    EXPECT_EQ(map.flags, 0);
    EXPECT_TRUE(segment.changes.empty());

    // With no inverse requested the segment is only applied; neither stack gets an entry from
    // either call.
    history.ApplySegment(map, inverse, nullptr);
    EXPECT_EQ(map.At(6, 6), FLAG_CELL);
    EXPECT_EQ(map.At(7, 6), FLAG_CELL);
    EXPECT_EQ(map.flags, 2);
    EXPECT_TRUE(inverse.changes.empty());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, MemoryIsTakenFromTheRedoStackFirst) {
    Step({{1, 0, 1}});
    Step({{2, 0, 2}});
    Undo();
    // The first release takes the lone redo step before any undo step; the third finds both stacks
    // empty and returns false.
    ASSERT_TRUE(history.ReleaseOldest());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.CanUndo());
    ASSERT_TRUE(history.ReleaseOldest());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.ReleaseOldest());
}

TEST_F(History, AStepOverTheWholeMapIsUndoneAndRedone) {
    ChangeList list;
    // Reserving MAP_CELLS entries lets a million records be added without the list growing again
    // and again.
    list.reserve(MAP_CELLS);
    for (int y = 0; y < MAP_SIZE; ++y) {
        for (int x = 0; x < MAP_SIZE; ++x)
            map.Paint(list, x, y, static_cast<Cell>((x + y) % 169));
    }
    const std::vector<Cell> painted = map.cells;
    history.PushUndo(UndoKind::Fill, std::move(list));

    Undo();
    // The map started empty, so a full undo must leave every cell empty.
    EXPECT_EQ(std::count(map.cells.begin(), map.cells.end(), EMPTY_CELL), MAP_CELLS);
    Redo();
    EXPECT_TRUE(SameMap(map.cells, painted));
    EXPECT_EQ(map.blocks.back(), (Rect{0, 0, MAP_SIZE, MAP_SIZE}));
}

// Random steps of both payload kinds inside a 48 x 48 area, so that cells are hit many times.
// Flags are rationed: every flag the map holds at any moment, even halfway through an undo,
// was on it at the start or written by a step, so staying far below the limit means no step
// is ever cancelled.
class RandomSteps {
public:
    explicit RandomSteps(unsigned seed) : m_random(seed) {
        // The origin is chosen so that the whole 48 x 48 area lies on the map.
        m_left = Between(0, MAP_SIZE - AREA);
        m_top = Between(0, MAP_SIZE - AREA);
    }

    // Both bounds are inclusive, so Between(0, 1) is a fair coin.
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    void SetFlagBudget(int flags) { m_flagBudget = flags; }

    void Cells(FakeMap& map, ChangeList& list, int count) {
        for (int i = 0; i < count; ++i) {
            map.Paint(list, m_left + Between(0, AREA - 1), m_top + Between(0, AREA - 1), Value());
        }
    }

    // Half of the steps are change lists of 1 to 150 cells; the rest are strokes of 1 to 3
    // segments of 1 to 40 cells each, recorded as Line when there is only one segment.
    void Step(FakeMap& map, UndoHistory& history) {
        if (Between(0, 1) == 0) {
            constexpr UndoKind kinds[] = {UndoKind::Stamp, UndoKind::Cells, UndoKind::Fill};
            ChangeList list;
            Cells(map, list, Between(1, 150));
            history.PushUndo(kinds[Between(0, 2)], std::move(list));
        } else {
            SegmentList stroke(Between(1, 3));
            for (StrokeSegment& segment : stroke)
                Cells(map, segment.changes, Between(1, 40));
            const UndoKind kind = stroke.size() == 1 ? UndoKind::Line : UndoKind::ConnectedLine;
            history.PushUndo(kind, std::move(stroke));
        }
    }

private:
    static constexpr int AREA = 48;

    Cell Value() {
        // Picks 0 to 14 give empty cells; 15 to 24 give flags while the budget lasts; the rest of
        // 0 to 39 gives object cells; 40 to 99 give tiles.
        const int pick = Between(0, 99);
        if (pick < 15)
            return EMPTY_CELL;
        if (pick < 25 && m_flagBudget > 0) {
            --m_flagBudget;
            return FLAG_CELL;
        }
        if (pick < 40) {
            constexpr Cell bases[] = {OBJECT_6X6, OBJECT_5X5, OBJECT_2X2, OBJECT_1X1};
            const Cell base = bases[Between(0, 3)];
            // The offset picks one of the side * side cells of the chosen object.
            return base + static_cast<Cell>(Between(0, ObjectSide(base) * ObjectSide(base) - 1));
        }
        const Cell tile = static_cast<Cell>(Between(0, TILE_COUNT - 2));
        // Draws from TILE_COUNT - 1 values and moves every value from FLAG_CELL up by one, so the
        // flag code is never drawn here.
        return tile >= FLAG_CELL ? tile + 1 : tile;
    }

    std::mt19937 m_random;
    int m_left = 0;
    int m_top = 0;
    // Counts flags handed out, not flags still on the map, so it caps every flag a step can ever
    // write.
    int m_flagBudget = 0;
};

TEST(HistoryProperty, UndoingEverythingRestoresTheStartAndRedoingItTheEnd) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomSteps random(seed);
        FakeMap map;
        UndoHistory history;
        ChangeList setUp;
        // The set-up list is never pushed, so these 300 cells are the start that undoing
        // everything must reach.
        random.SetFlagBudget(20);
        random.Cells(map, setUp, 300);
        const std::vector<Cell> start = map.cells;
        const int startFlags = map.flags;

        // At most 20 + 200 = 220 flags can ever be on the map, far below the limit, so no undo or
        // redo is cut short.
        random.SetFlagBudget(200);
        // At most MAX_HISTORY steps, so none is pushed out and undoing everything reaches the
        // start.
        const int steps = random.Between(1, MAX_HISTORY);
        for (int i = 0; i < steps; ++i)
            random.Step(map, history);
        const std::vector<Cell> end = map.cells;
        const int endFlags = map.flags;

        int undone = 0;
        for (; history.CanUndo(); ++undone)
            history.UndoRedo(map, ApplyMode::Undo);
        EXPECT_EQ(undone, steps);
        EXPECT_TRUE(SameMap(map.cells, start));
        EXPECT_EQ(map.flags, startFlags);
        EXPECT_EQ(map.flags, map.CountFlags());

        while (history.CanRedo())
            history.UndoRedo(map, ApplyMode::Redo);
        EXPECT_TRUE(SameMap(map.cells, end));
        EXPECT_EQ(map.flags, endFlags);
        EXPECT_EQ(map.flags, map.CountFlags());
        EXPECT_EQ(history.GetUndoStack().Count(), steps);

        // No step was cancelled, so no message was shown, and undo and redo never mark the map
        // modified.
        EXPECT_TRUE(map.messages.empty());
        EXPECT_EQ(map.modified, 0);
    }
}

} // namespace
} // namespace krav
