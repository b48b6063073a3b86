/*
 * Reads a level written as text into a full grid of cells, with the tile set the text names. The
 * first line names the tile set. Optional header lines follow in HEADER_KEYS order, then "row"
 * lines in rising row order, each a list of column runs. After every line is read, each header
 * value given is compared with the same count made from the cells. Any problem is thrown as
 * Malformed and caught in ReadLevelText, which keeps the message and the line it came from.
 */
#include "LevelTextReader.h"

#include "InteropMessages.h"
#include "document/KeptCells.h"

#include <algorithm>
#include <array>
#include <optional>

namespace krav {

namespace {

// A line the text cannot have, with what is wrong with it.
struct Malformed {
    // The message that ReadLevelText stores as the read's error.
    std::string what;
};

// The header lines after "tileset:", in their order; each may be left out.
constexpr std::array<std::string_view, 5> HEADER_KEYS{"records", "tiles", "flag-cells", "objects",
                                                      "unknown"};

// Text is changed only on a match, so a failed Take leaves it as it was for the next test.
bool Take(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A decimal number at the front of text, taken off it; at most 7 digits, as no count or place
// of a level needs more.
std::optional<int> TakeNumber(std::string_view& text) {
    // No sign is accepted. "12ab" gives 12 and leaves "ab". The 7-digit cap keeps the value below
    // 10,000,000, so the sum can never overflow an int.
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 7)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i)
        value = value * 10 + (text[i] - '0');
    text.remove_prefix(digits);
    return value;
}

// Shows at most 60 characters of a line in an error; a trailing ... inside the quotes marks a cut
// line.
std::string Quoted(std::string_view line) {
    constexpr std::size_t SHOWN = 60;
    return '"' + std::string(line.substr(0, SHOWN)) + (line.size() > SHOWN ? "...\"" : "\"");
}

// The cell a value of the text stands for.
Cell CellOfValue(std::string_view& text, bool keepUnknown) {
    // A leading "?" marks a kept cell. Its value must be an unknown code below CODE_COUNT, and it
    // is only accepted when the caller asked to keep unknown codes.
    const bool kept = Take(text, "?");
    const std::string_view at = text;
    const std::optional<int> value = TakeNumber(text);
    if (!value)
        throw Malformed{interop_messages::ExpectedValue(Quoted(at))};
    if (kept) {
        if (*value >= CODE_COUNT || !IsUnknownCode(*value))
            throw Malformed{interop_messages::NotAnUnknownCode(*value)};
        if (!keepUnknown)
            throw Malformed{interop_messages::UnknownCodeNotKept(*value)};
        return KeptCell(*value);
    }
    // Plain values 1..TILE_COUNT are tiles stored one lower, so "1" is cell 0. Any other value is
    // taken as itself only when ObjectSide gives a side for it.
    if (*value >= 1 && *value <= TILE_COUNT)
        return static_cast<Cell>(*value - 1);
    if (ObjectSide(static_cast<Cell>(*value)) != 0)
        return static_cast<Cell>(*value);
    throw Malformed{interop_messages::NoCellValue(*value)};
}

// "row ROW: COL:VALUE[ xCOUNT], ..." (after "row "); rows come top to bottom.
void ReadRow(std::string_view line, int& lastRow, bool keepUnknown, Cell* cells) {
    const std::optional<int> row = TakeNumber(line);
    if (!row || !Take(line, ": "))
        throw Malformed{interop_messages::EXPECTED_ROW};
    if (*row >= MAP_SIZE)
        throw Malformed{interop_messages::RowPastMap(*row)};
    // lastRow starts at -1, so row 0 may come first. Repeated or falling row numbers are refused.
    if (*row <= lastRow)
        throw Malformed{interop_messages::RowOutOfOrder(*row, lastRow)};
    lastRow = *row;
    // Cells are row-major, MAP_SIZE to a row.
    Cell* rowCells = cells + static_cast<std::size_t>(*row) * MAP_SIZE;
    int nextColumn = 0;
    // A row needs at least one run, and runs are joined by ", ".
    do {
        const std::string_view run = line;
        const std::optional<int> column = TakeNumber(line);
        if (!column || !Take(line, ":"))
            throw Malformed{interop_messages::ExpectedRun(Quoted(run))};
        const Cell value = CellOfValue(line, keepUnknown);
        // For example, "3:5 x4" fills columns 3 to 6 with cell 4 and moves nextColumn to 7.
        // Without " x" the count is 1, and " x0" is refused.
        std::optional<int> count = 1;
        if (Take(line, " x") && (!(count = TakeNumber(line)) || *count == 0))
            throw Malformed{interop_messages::ExpectedCount(Quoted(run))};
        // Runs go left to right without overlap. Columns that no run covers keep the EMPTY_CELL
        // they were given at the start.
        if (*column < nextColumn)
            throw Malformed{interop_messages::RunsOverlap(*column)};
        // The run must end inside the row, that is, column + count <= MAP_SIZE.
        if (*column >= MAP_SIZE || *count > MAP_SIZE - *column)
            throw Malformed{interop_messages::RunPastMap(*column)};
        std::fill_n(rowCells + *column, *count, value);
        nextColumn = *column + *count;
    } while (Take(line, ", "));
    // Text after the last run, such as a trailing comma, is an error.
    if (!line.empty())
        throw Malformed{interop_messages::ExpectedNextRun(Quoted(line))};
}

// The header's value for a key, as the rows give it.
std::string CountOf(std::string_view key, const std::vector<Cell>& cells) {
    // Counts are compared as text, so a header "07" never matches a count of 7.
    const auto count = [&](auto holds) {
        return std::to_string(std::count_if(cells.begin(), cells.end(), holds));
    };
    if (key == "records")
        return count([](Cell v) { return CodeForCell(v).has_value(); });
    if (key == "tiles")
        return count([](Cell v) { return IsTileCell(v); });
    if (key == "flag-cells")
        return count([](Cell v) { return v == FLAG_CELL; });
    if (key == "objects")
        return count([](Cell v) { return ObjectSide(v) != 0; });
    // Only "unknown" reaches here. Its value is the kept-cell count followed by their codes in
    // parentheses.
    const KeptCellCount kept = CountKeptCells(cells.data());
    return std::to_string(kept.cells) + " (" + CodeList(kept.codes) + ")";
}

// Only three forms pass: built-in, embedded, or embedded with a hash of exactly 64 lowercase hex
// digits.
void ReadTileSetLine(std::string_view line, LevelTextRead& read) {
    if (line == "tileset: built-in")
        return;
    read.embeddedTileSet = true;
    if (line == "tileset: embedded")
        return;
    std::string_view hash = line;
    const bool named = Take(hash, "tileset: embedded sha256 ") && hash.size() == 64 &&
                       std::all_of(hash.begin(), hash.end(), [](char c) {
                           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                       });
    if (!named)
        throw Malformed{interop_messages::BadTileSetLine(Quoted(line))};
    read.sha256 = hash;
}

} // namespace

LevelTextRead ReadLevelText(std::string_view text, bool keepUnknown) {
    LevelTextRead read;
    // Every cell starts empty, so a text with no rows gives an empty map.
    read.cells.assign(MAP_CELLS, EMPTY_CELL);
    int line = 0;
    try {
        if (text.empty())
            throw Malformed{interop_messages::EMPTY_TEXT};
        struct Given {
            std::string value;
            int line;
        };
        // One slot per key, by its place in HEADER_KEYS, with the line it was given on, for error
        // reports.
        std::array<std::optional<Given>, HEADER_KEYS.size()> header;
        int lastKey = -1, lastRow = -1;
        while (!text.empty()) {
            ++line;
            const std::size_t end = text.find('\n');
            // Every line must end in "\n", the last one too, otherwise the text counts as cut
            // short.
            if (end == std::string_view::npos)
                throw Malformed{interop_messages::TEXT_CUT_SHORT};
            std::string_view current = text.substr(0, end);
            text.remove_prefix(end + 1);
            // Lines ending in "\r\n" are read the same as lines ending in "\n".
            if (!current.empty() && current.back() == '\r')
                current.remove_suffix(1);
            if (line == 1) {
                ReadTileSetLine(current, read);
                continue;
            }
            if (Take(current, "row ")) {
                ReadRow(current, lastRow, keepUnknown, read.cells.data());
                continue;
            }
            // With no ": ", substr takes the whole line, and that case must still be refused by
            // the colon test.
            const std::size_t colon = current.find(": ");
            const auto key =
                std::find(HEADER_KEYS.begin(), HEADER_KEYS.end(), current.substr(0, colon));
            if (colon == std::string_view::npos || key == HEADER_KEYS.end())
                throw Malformed{interop_messages::NotALine(Quoted(current))};
            const int index = static_cast<int>(key - HEADER_KEYS.begin());
            // Headers must all come before the first row, in key order, each at most once. Any key
            // may be skipped.
            if (lastRow >= 0 || index <= lastKey)
                throw Malformed{interop_messages::HeaderOutOfOrder(*key)};
            lastKey = index;
            header[index] = Given{std::string(current.substr(colon + 2)), line};
        }
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (!header[i])
                continue;
            const std::string held = CountOf(HEADER_KEYS[i], read.cells);
            if (header[i]->value != held) {
                // The error then points at the header line, not at the end of the text.
                line = header[i]->line;
                throw Malformed{
                    interop_messages::HeaderDisagrees(HEADER_KEYS[i], header[i]->value, held)};
            }
        }
    } catch (const Malformed& malformed) {
        // The cells are cleared, so a failed read never yields part of a level.
        read.error = malformed.what;
        read.errorLine = line;
        read.cells.clear();
    }
    return read;
}

} // namespace krav
