/*
 * Holds every fixed text of krav-lvl, as constexpr C strings and small inline builders that join
 * their arguments into whole messages. The builders only concatenate. Numbers pass through
 * std::to_string, and strings go in as given, with no quoting or escaping beyond what the text
 * adds itself. Apart from the usage texts and StandardOutputFailed, no piece ends in a newline or
 * names a file. The group comments say what callers put around each piece.
 */
#pragma once

// Every text krav-lvl shows on its own: usage, errors, warnings and the reports of check,
// merge and play. The texts the core and interop give (why a level or a map cannot be read)
// come from their messages files; the fields of info, dump and play's print are formats, kept
// with their writers.
#include <cstdint>
#include <string>

namespace krav::cli_messages {

// The line breaks are in the text itself, so it is written as one piece. The continuation lines
// are indented seven spaces, the width of "usage: ", so each command lines up under the first.
inline constexpr const char* USAGE =
    "usage: krav-lvl info LEVEL\n"
    "       krav-lvl check [--strict] LEVEL...\n"
    "       krav-lvl resave IN OUT\n"
    "       krav-lvl play SCRIPT LEVEL|new OUT\n"
    "       krav-lvl render LEVEL OUT.png [--zoom 1:16|1:8|1:4|1:2|1:1|2:1]\n"
    "                       [--area LEFT,TOP,RIGHT,BOTTOM] [--grid]\n"
    "       krav-lvl tileset LEVEL OUT.bmp\n"
    "       krav-lvl import-tileset LEVEL IMAGE OUT\n"
    "       krav-lvl export-tmx LEVEL OUT.tmx\n"
    "       krav-lvl import-tmx IN.tmx OUT.lvl\n"
    "       krav-lvl dump [--textconv] LEVEL\n"
    "       krav-lvl diff A B\n"
    "       krav-lvl undump TEXT OUT [--tileset LEVEL|BMP]\n"
    "       krav-lvl merge BASE OURS THEIRS OUT\n"
    "       krav-lvl --help | --version\n"
    "Every command but import-tmx takes --keep-unknown: records whose code is\n"
    "no tile and no object are kept as marked cells and written back as read,\n"
    "instead of refusing the level.\n"
    "An OUT of \"-\" is standard output (not for play or export-tmx).\n"
    "No output may be an input, except a level saved over itself and merge's\n"
    "OUT over OURS. check --strict also fails warnings, settled objects, kept\n"
    "codes and bytes kept after the tile set. merge exits 0 merged, 1 with\n"
    "conflicts (listed on standard error; OUT holds ours there), 2 on errors.\n";
// The per-command usage texts repeat their lines of USAGE word for word, so a change to one
// command's syntax must be made in both places.
inline constexpr const char* CHECK_USAGE = "usage: krav-lvl check [--strict] LEVEL...\n";
inline constexpr const char* DUMP_USAGE = "usage: krav-lvl dump [--textconv] LEVEL\n";
inline constexpr const char* UNDUMP_USAGE =
    "usage: krav-lvl undump TEXT OUT [--tileset LEVEL|BMP]\n";
// The second line's indent matches USAGE's, so [--area sits under LEVEL here too.
inline constexpr const char* RENDER_USAGE =
    "usage: krav-lvl render LEVEL OUT.png [--zoom 1:16|1:8|1:4|1:2|1:1|2:1]\n"
    "                       [--area LEFT,TOP,RIGHT,BOTTOM] [--grid]\n";
// A whole line with its own command prefix and newline, unlike most messages below, which go after
// PREFIX.
inline constexpr const char* KEEP_UNKNOWN_FOR_TMX =
    "krav-lvl import-tmx: --keep-unknown: a Tiled map holds no unknown codes\n";

// What begins every error line, mostly followed by "PATH: ".
inline constexpr const char* PREFIX = "krav-lvl: ";
// render's errors name the command in their prefix instead of using PREFIX alone.
inline constexpr const char* RENDER_PREFIX = "krav-lvl render: ";
inline constexpr const char* WARNING = "warning: ";
// A complete line with prefix and newline, since there is no path to put in front. A reason "disk
// full" gives "krav-lvl: standard output: cannot be written (disk full)".
inline std::string StandardOutputFailed(const std::string& reason) {
    return "krav-lvl: standard output: cannot be written (" + reason + ")\n";
}

// After a file's name, before the system's reason.
inline constexpr const char* CANNOT_WRITE = "cannot be written";
inline constexpr const char* CANNOT_READ = "cannot be read";
inline constexpr const char* CANNOT_READ_SCRIPT = "cannot read the script";
inline std::string SameFileAsInput(const std::string& input) {
    // SameFileAsInput("a.lvl") gives "is the same file as the input a.lvl; nothing was written".
    return "is the same file as the input " + input + "; nothing was written";
}

// check: "PATH: ok", or the reason, or "PATH: strict: FINDING; FINDING".
inline constexpr const char* CHECK_OK = "ok";
// A strict report is STRICT followed by the findings joined with FINDINGS_APART, as in "strict: A;
// B".
inline constexpr const char* STRICT = "strict: ";
inline constexpr const char* FINDINGS_APART = "; ";

// dump --textconv of a level that cannot be read, then what identifies the file.
inline constexpr const char* UNREADABLE_LEVEL = "unreadable level: ";
inline std::string FileIdentity(long long bytes, const std::string& sha256) {
    // Begins with "; " so it can follow the reason directly. 512 bytes gives "; 512 bytes, sha256
    // " followed by the hash text as passed.
    return "; " + std::to_string(bytes) + " bytes, sha256 " + sha256;
}

// merge's conflicts beyond the cells.
inline std::string TileSetConflict(const std::string& base, const std::string& ours,
                                   const std::string& theirs) {
    // The base value, then ours and theirs separated by a bar, as in "tileset: A -> B | C".
    return "tileset: " + base + " -> " + ours + " | " + theirs;
}
inline std::string FlagsPastLimit(int base, int ours, int theirs, int merged, int limit) {
    // (3, 5, 6, 8, 7) gives "flags: 3 -> 5 | 6: merged 8, more than 7; the cells where theirs adds
    // flags keep ours".
    return "flags: " + std::to_string(base) + " -> " + std::to_string(ours) + " | " +
           std::to_string(theirs) + ": merged " + std::to_string(merged) + ", more than " +
           std::to_string(limit) + "; the cells where theirs adds flags keep ours";
}

// render's refusals, before the usage.
inline std::string NeedsValue(const std::string& option) {
    return option + " needs a value";
}
inline std::string UnknownZoom(const std::string& zoom) {
    // The zoom the user typed is quoted as given, so an empty one shows as ''.
    return "unknown zoom '" + zoom + "'";
}
inline std::string BadArea(const std::string& area) {
    // Only words: the bounds and order it states are not checked here.
    return "the area '" + area +
           "' is not LEFT,TOP,RIGHT,BOTTOM cells from 0 to 1024 with LEFT < RIGHT and TOP < "
           "BOTTOM";
}
inline std::string UnknownOption(const std::string& option) {
    return "unknown option '" + option + "'";
}
// Shown when render lacks its two positional arguments.
inline constexpr const char* NEEDS_LEVEL_AND_OUTPUT = "needs a level and an output file";
inline std::string PictureTooLarge(long long width, long long height, long long maxSide) {
    // Takes long long so sizes beyond int's range print as computed.
    return "the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a PNG holds at most " + std::to_string(maxSide) +
           " a side: choose a smaller area or zoom";
}

// undump's tile set against the one the text names.
inline std::string OwnTileSetNotBuiltIn(const std::string& tileSetPath) {
    // The undump texts compare the level's tile set in the text with --tileset: built-in against
    // own, own but none given, and a hash other than the one the text names.
    return "the level has the built-in tile set, but --tileset " + tileSetPath +
           " gives one of its own";
}
inline constexpr const char* OWN_TILE_SET_MISSING =
    "the level has a tile set of its own: give it with --tileset LEVEL|BMP";
inline std::string BuiltInNotOwnTileSet(const std::string& textPath) {
    return "gives the built-in tile set, but the level in " + textPath + " has one of its own";
}
inline std::string OtherTileSet(const std::string& sha256, const std::string& named,
                                const std::string& textPath) {
    // named is the text's own name for the tile set it expects, inserted after "the".
    return "its tile set has sha256 " + sha256 + ", not the " + named + " of " + textPath;
}

// play: the editor's question on closing, and the script's reports.
inline constexpr const char* UNTITLED = "KRAV";
inline constexpr const char* SAVE_CHANGES_TITLE = "KRAV";
inline std::string SaveChanges(const std::string& title) {
    // SaveChanges("KRAV") gives "Save changes to KRAV?".
    return "Save changes to " + title + "?";
}
inline constexpr const char* DISABLED = "disabled: ";
inline constexpr const char* EXPECT_FAILED = "expect failed: ";
inline constexpr const char* CHECKS = "checks:";
// NoViewNumber names the missing view; NO_VIEW is the same message without a number.
inline std::string NoViewNumber(int view) {
    return "there is no view " + std::to_string(view);
}
inline constexpr const char* NO_VIEW = "there is no view";
inline std::string CellIsNot(int x, int y, std::int64_t actual, std::int64_t expected) {
    // The values are int64, so any cell value prints in full. (3, 4, 17, 18) gives "cell 3 4 is
    // 17, expected 18", with x before y.
    return "cell " + std::to_string(x) + " " + std::to_string(y) + " is " + std::to_string(actual) +
           ", expected " + std::to_string(expected);
}
inline std::string FlagsAreNot(int actual, int expected) {
    return "flags are " + std::to_string(actual) + ", expected " + std::to_string(expected);
}
inline std::string PaneShowsNot(int pane, const std::string& actual, const std::string& expected) {
    // Both texts are put between double quotes as given; quotes inside them are not escaped.
    return "pane " + std::to_string(pane) + " shows \"" + actual + "\", expected \"" + expected +
           "\"";
}

// A play script's mistakes, after "SCRIPT:LINE: ".
inline std::string NotANumber(const std::string& word) {
    // NotANumber("x1") gives "not a number: x1"; the builders below follow the same
    // fixed-text-then-word pattern.
    return "not a number: " + word;
}
inline std::string NumberOutOfRange(const std::string& word) {
    return "number out of range: " + word;
}
inline std::string WrongWordCount(const std::string& verb) {
    // The verb is the script's command word, named as written.
    return "wrong number of words for " + verb;
}
inline std::string ExpectedButton(const std::string& word) {
    return "expected left or right: " + word;
}
inline std::string UnknownModifier(const std::string& word) {
    return "unknown modifier: " + word;
}
inline std::string UnknownKey(const std::string& name) {
    return "unknown key: " + name;
}
inline constexpr const char* SIZE_OUT_OF_RANGE = "size out of range";
inline std::string ExpectedYesOrNo(const std::string& word) {
    return "expected yes or no: " + word;
}
inline std::string ExpectedForeOrBack(const std::string& word) {
    return "expected fore or back: " + word;
}
inline std::string NoSuchTile(const std::string& word) {
    return "no such tile: " + word;
}
inline std::string NoSuchObject(const std::string& word) {
    return "no such object: " + word;
}
inline std::string NoCommandForKeys(const std::string& keys) {
    return "no command has the keys " + keys;
}
inline constexpr const char* EXPECT_TEXT_NEEDS_PANE = "expect-text needs a pane";
inline std::string NoSuchPane(const std::string& word) {
    return "no such pane: " + word;
}
// The five print forms, joined into one sentence.
inline constexpr const char* PRINT_WHAT =
    "print cell X Y, print flags, print status, print checks or print modified";
// The verb is the script's first word, quoted as written.
inline std::string UnknownCommand(const std::string& verb) {
    return "unknown command: " + verb;
}
inline constexpr const char* NO_SUCH_CELL = "no such cell";

} // namespace krav::cli_messages
