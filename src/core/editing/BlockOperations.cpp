// Block operations of the Select tool on the map: copying and writing blocks of cells, Fill
// and the flips.
#include "document/Messages.h"
#include "editing/FlagPolicy.h"
#include "editing/ObjectGeometry.h"
#include "editing/SelectionTool.h"
#include "editing/ToolContext.h"
#include "simd/CellSearch.h"
#include "simd/ChangeRecords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace krav {

namespace {

std::size_t CellCount(const Rect& cells) {
    return static_cast<std::size_t>(cells.Width()) * static_cast<std::size_t>(cells.Height());
}

// Fill and the flips take one change per cell up front; without the memory they still
// change the map, only not undoably.
bool ReserveChanges(ChangeList& list, std::size_t count) {
    try {
        list.reserve(count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Writes the changes that record cells left to right - 1 of a map row before they change.
void RecordRow(CellChange* out, const Cell* row, int left, int right, int y) {
    static_assert(sizeof(CellChange) == simd::CHANGE_BYTES && offsetof(CellChange, x) == 0 &&
                  offsetof(CellChange, y) == 2 && offsetof(CellChange, value) == 4);
    simd::RecordRow(out, row, left, right, y);
}

// Records a row at the end of the list (within its reserve): the list grows once per row
// instead of being checked for room at every cell.
void AppendRow(ChangeList& list, const Cell* row, int left, int right, int y) {
    const std::size_t first = list.size();
    list.resize(first + static_cast<std::size_t>(right - left));
    RecordRow(list.data() + first, row, left, right, y);
}

// An object's cells swap places within it as well, so it lands upright; anything else is its
// own mirror.
Cell Mirrored(Cell v, bool horizontal) {
    return !IsObjectCell(v) ? v : horizontal ? MirrorH(v) : MirrorV(v);
}

} // namespace

CellBlock SelectionTool::CopyBlock(const Rect& cells, FloatKind mode) {
    if (cells.IsEmpty())
        return nullptr;
    std::shared_ptr<std::vector<Cell>> block;
    try {
        block = std::make_shared<std::vector<Cell>>(CellCount(cells));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const Cell* map = m_context.Document().GetCells();
    auto out = block->begin();
    for (int y = cells.top; y < cells.bottom; ++y)
        out = std::copy_n(map + y * MAP_SIZE + cells.left, cells.Width(), out);
    if (mode == FloatKind::Move)
        EmptyCells(cells);
    return block;
}

void SelectionTool::EmptyCells(const Rect& cells) {
    CKRAVDoc& doc = m_context.Document();
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const Cell old = doc.GetCell(y, x);
            ReleaseFlag(m_context.Flags(), old);
            RecordChange(m_context.PendingChanges(), x, y, old);
            doc.SetCell(y, x, EMPTY_CELL);
        }
    }
    m_context.CellsChanged(cells);
    m_context.PushPending();
}

bool SelectionTool::StampBlock(const Rect& cells, const std::vector<Cell>& block) {
    assert(block.size() == CellCount(cells));
    CKRAVDoc& doc = m_context.Document();
    ChangeList& list = m_context.PendingChanges();
    bool skipped = false;
    auto next = block.begin();
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            Cell value = *next++;
            const Cell old = doc.GetCell(y, x);
            ReleaseFlag(m_context.Flags(), old);
            // Neither a tile nor an object: nothing could show it.
            if (!IsTileCell(value) && value < FIRST_OBJECT_VALUE)
                value = EMPTY_CELL;
            if (!AcquireFlag(m_context.Flags(), value)) {
                if (!skipped)
                    m_context.ShowMessage(messages::FLAGS_SKIPPED);
                skipped = true;
                continue;
            }
            RecordChange(list, x, y, old);
            // No piece of an object the block covers may stay behind.
            if (IsObjectCell(old))
                m_context.EraseObject(x, y, old, list);
            doc.SetCell(y, x, value);
        }
    }
    m_context.CellsChanged(cells);
    m_context.PushPending(); // pushing never fails: the history reserves its slots
    return true;
}

void SelectionTool::FillSelection() {
    if (!m_bHasSelection || m_bFloating)
        return;
    const Rect cells = m_rcSelection;
    // Tiles travel as 16-bit values: -1 becomes EMPTY_CELL.
    const Cell tile = static_cast<Cell>(m_context.TileOf(MouseButton::Left));

    ChangeList list = m_context.History().TakeSpareList();
    const bool recording = ReserveChanges(list, CellCount(cells));
    if (!recording)
        m_context.ShowMessage(messages::NOT_UNDOABLE);
    Cell* map = m_context.Document().GetCells();
    // Counted in a local: the view's count could alias the map, which would keep it in memory
    // through the whole loop.
    int flags = m_context.Flags();
    bool cancelled = false;
    if (tile != FLAG_CELL) {
        // Anything but a flag always goes in: a row at a time, counting the flags it covers.
        for (int y = cells.top; y < cells.bottom; ++y) {
            Cell* row = map + y * MAP_SIZE;
            if (recording)
                AppendRow(list, row, cells.left, cells.right, y);
            flags -= static_cast<int>(std::count(row + cells.left, row + cells.right, FLAG_CELL));
            std::fill(row + cells.left, row + cells.right, tile);
        }
    } else {
        for (int y = cells.top; y < cells.bottom; ++y) {
            for (int x = cells.left; x < cells.right; ++x) {
                Cell& cell = map[y * MAP_SIZE + x];
                // A flag already there is counted off and back on, so it is always rewritten.
                ReleaseFlag(flags, cell);
                if (!AcquireFlag(flags, tile)) {
                    if (!cancelled) {
                        m_context.Flags() = flags;
                        m_context.ShowMessage(messages::FILL_CANCELLED);
                    }
                    cancelled = true;
                    continue;
                }
                if (recording)
                    RecordChange(list, x, y, cell);
                cell = tile;
            }
        }
    }
    m_context.Flags() = flags;
    m_context.SetModified();
    m_context.CellsChanged(cells);
    if (recording)
        m_context.History().PushUndo(UndoKind::Fill, std::move(list), cells);
}

void SelectionTool::FlipHorizontal() {
    MirrorSelection(true);
}

void SelectionTool::FlipVertical() {
    MirrorSelection(false);
}

void SelectionTool::MirrorSelection(bool horizontal) {
    if (!m_bHasSelection || m_bFloating)
        return;
    const Rect cells = m_rcSelection;
    const int width = cells.Width();
    const int height = cells.Height();
    // Rows are mirrored in place, through one saved row.
    std::vector<Cell> saved;
    try {
        if (!cells.IsEmpty())
            saved.resize(static_cast<std::size_t>(width));
    } catch (const std::bad_alloc&) {
    }
    if (saved.empty()) {
        m_context.ShowMessage(messages::CANNOT_FLIP);
        return;
    }

    ChangeList list = m_context.History().TakeSpareList();
    const bool recording = ReserveChanges(list, CellCount(cells));
    if (!recording)
        m_context.ShowMessage(messages::NOT_UNDOABLE);
    else
        list.resize(CellCount(cells)); // filled row by row below, in the map's order
    Cell* map = m_context.Document().GetCells();
    const auto rowAt = [&](int row) { return map + (cells.top + row) * MAP_SIZE; };
    const auto record = [&](int row) {
        if (recording)
            RecordRow(list.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                      rowAt(row), cells.left, cells.right, cells.top + row);
    };
    // Cells move as plain copies; the rare rows with objects are then put upright.
    const auto mirrorObjects = [width, horizontal](Cell* line) {
        if (simd::AnyInRange(line, width, FIRST_OBJECT_VALUE,
                             LAST_OBJECT_VALUE)) // IsObjectCell, row-wide
            for (int column = 0; column < width; ++column)
                line[column] = Mirrored(line[column], horizontal);
    };
    if (horizontal) {
        for (int row = 0; row < height; ++row) {
            record(row);
            Cell* line = rowAt(row) + cells.left;
            std::reverse_copy(line, line + width, saved.begin());
            std::copy_n(saved.begin(), width, line);
            mirrorObjects(line);
        }
    } else {
        // Rows swap in pairs from the outside in; the middle row of an odd height stays.
        for (int row = 0, other = height - 1; row <= other; ++row, --other) {
            record(row);
            Cell* top = rowAt(row) + cells.left;
            if (row < other) {
                record(other);
                Cell* bottom = rowAt(other) + cells.left;
                std::copy_n(top, width, saved.begin());
                std::copy_n(bottom, width, top);
                std::copy_n(saved.begin(), width, bottom);
                mirrorObjects(bottom);
            }
            mirrorObjects(top);
        }
    }
    // The same cells rearranged: the flag count stays as it is.
    m_context.SetModified();
    m_context.CellsChanged(cells);
    if (recording)
        m_context.History().PushUndo(UndoKind::Cells, std::move(list), cells);
}

} // namespace krav
