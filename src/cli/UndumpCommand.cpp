// krav-lvl undump TEXT OUT [--tileset LEVEL|BMP]: a level's text, as dump prints it, back into
// a level file.
#include "CliMessages.h"
#include "Commands.h"
#include "LevelFiles.h"
#include "LevelText.h"
#include "LevelTextReader.h"
#include "OutputFiles.h"
#include "TileSetPictureFile.h"
#include "document/LevelWriter.h"
#include "document/TileSetChooser.h"

#include <iostream>

namespace krav::cli {

namespace {

// The tile set --tileset names, handed to doc; false after saying why there is none.
bool TakeTileSet(const std::string& path, CKRAVDoc& doc) {
    // The chooser reads the file with ReadTileSetPicture. Only an imported or built-in choice is
    // accepted; any other choice is reported with the chooser's own reason.
    TileSetChooser chooser(ReadTileSetPicture);
    chooser.Select(path);
    if (chooser.Choice() != TILESET_IMPORTED && chooser.Choice() != TILESET_BUILTIN) {
        std::cerr << cli_messages::PREFIX << path << ": " << chooser.Reason() << '\n';
        return false;
    }
    chooser.ApplyTo(doc);
    return true;
}

// Whether the tile set at hand is the one the text names; says why not.
bool TileSetFits(const LevelTextRead& read, const CKRAVDoc& doc, const std::string& textPath,
                 const std::string& tileSetPath) {
    const std::string where = cli_messages::PREFIX + textPath + ":1: ";
    // The text names no tile set of its own, so only the built-in set fits; a --tileset that gives
    // anything else is refused.
    if (!read.embeddedTileSet) {
        if (!doc.IsDefaultTileSet())
            std::cerr << where << cli_messages::OwnTileSetNotBuiltIn(tileSetPath) << '\n';
        return doc.IsDefaultTileSet();
    }
    // The text has its own tile set, so --tileset must supply one, and it must not be the built-in
    // set.
    if (tileSetPath.empty()) {
        std::cerr << where << cli_messages::OWN_TILE_SET_MISSING << '\n';
        return false;
    }
    if (doc.IsDefaultTileSet()) {
        std::cerr << cli_messages::PREFIX << tileSetPath << ": "
                  << cli_messages::BuiltInNotOwnTileSet(textPath) << '\n';
        return false;
    }
    const std::string sha256 = TileSetSha256(*doc.GetTileSet());
    // An empty recorded hash skips this comparison.
    if (!read.sha256.empty() && sha256 != read.sha256) {
        std::cerr << cli_messages::PREFIX << tileSetPath << ": "
                  << cli_messages::OtherTileSet(sha256, read.sha256, textPath) << '\n';
        return false;
    }
    return true;
}

} // namespace

int RunUndump(const Arguments& args) {
    Arguments files;
    std::string tileSetPath;
    // Only the first --tileset that has a following argument is taken. A second one lands in
    // files, making the count wrong.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--tileset" && i + 1 < args.size() && tileSetPath.empty())
            tileSetPath = args[++i];
        else
            files.push_back(args[i]);
    }
    // The second test catches an empty value: `undump t.txt o.lvl --tileset ""` leaves two files
    // but four arguments, which is a usage error.
    if (files.size() != 2 || (tileSetPath.empty() && args.size() != 2)) {
        std::cerr << cli_messages::UNDUMP_USAGE;
        return EXIT_USAGE;
    }
    const std::string &textPath = files[0], &out = files[1];
    // The output must spare the tile set file as well as the text.
    Arguments inputs{textPath};
    if (!tileSetPath.empty())
        inputs.push_back(tileSetPath);
    if (!OutputsSpareInputs(inputs, {out}))
        return EXIT_FAILED;
    const std::optional<std::string> text = ReadWholeFile(textPath, cli_messages::CANNOT_READ);
    if (!text)
        return EXIT_FAILED;
    // Unknown codes are kept only when main set the Keep policy from --keep-unknown.
    const LevelTextRead read = ReadLevelText(*text, LevelUnknownCodes() == UnknownCodes::Keep);
    if (!read.error.empty()) {
        std::cerr << cli_messages::PREFIX << textPath;
        // An errorLine of 0 means the error has no line to point at.
        if (read.errorLine > 0)
            std::cerr << ':' << read.errorLine;
        std::cerr << ": " << read.error << '\n';
        return EXIT_FAILED;
    }
    CKRAVDoc level; // only its tile set: the built-in one unless --tileset gives another
    if (!tileSetPath.empty() && !TakeTileSet(tileSetPath, level))
        return EXIT_FAILED;
    if (!TileSetFits(read, level, textPath, tileSetPath))
        return EXIT_FAILED;
    const std::vector<std::uint8_t> bytes =
        WriteLevel(read.cells.data(), level.IsDefaultTileSet() ? nullptr : level.GetTileSet());
    return WriteOutput(out, bytes) ? EXIT_OK : EXIT_FAILED;
}

} // namespace krav::cli
