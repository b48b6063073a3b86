// krav-lvl render: a picture of part of a level, drawn by the map view's own renderer.
#include "CliMessages.h"
#include "Commands.h"
#include "LevelFiles.h"
#include "MapPicturePng.h"
#include "OutputFiles.h"
#include "document/CKRAVDoc.h"
#include "editing/RadarPicture.h"
#include "render/BuiltinObjectPictures.h"
#include "render/MapPicture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace krav::cli {

namespace {

// What ParseOptions fills in: the level to read and the picture file to write, both taken from the
// positional arguments in that order.
struct RenderOptions {
    std::string level;
    std::string out;
    PictureRequest picture; // by default the whole map at 1:16
};

// Prints the reason and then the full usage text, and returns EXIT_USAGE so callers can pass it
// straight back as their exit code.
int UsageError(const std::string& why) {
    std::cerr << cli_messages::RENDER_PREFIX << why << '\n' << cli_messages::RENDER_USAGE;
    return EXIT_USAGE;
}

// Reads four integers separated by single commas, with no spaces and nothing after them. For
// example "0,0,64,32" gives a rectangle, while "0,0,64" fails at the missing comma.
std::optional<Rect> ParseArea(const std::string& text) {
    std::array<int, 4> values{};
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != ',')
                return std::nullopt;
            ++p;
        }
        // from_chars takes a leading '-' but not '+' or spaces; negative values get through here
        // and are refused by the range check below.
        const auto [next, error] = std::from_chars(p, end, values[i]);
        if (error != std::errc() || next == p)
            return std::nullopt;
        p = next;
    }
    // Trailing text is refused, so "0,0,8,8," fails.
    if (p != end)
        return std::nullopt;
    const Rect area{values[0], values[1], values[2], values[3]};
    // Each value must lie in 0..MAP_SIZE inclusive.
    for (const int v : values)
        if (v < 0 || v > MAP_SIZE)
            return std::nullopt;
    // Empty or inverted rectangles are refused; "5,0,5,9" fails because left equals right.
    if (area.left >= area.right || area.top >= area.bottom)
        return std::nullopt;
    return area;
}

// Fills options from the arguments; on a usage error returns the exit code after saying why.
std::optional<int> ParseOptions(const Arguments& args, RenderOptions& options) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options may stand anywhere among the files. A repeated --zoom or --area keeps the last
        // value.
        if (arg == "--grid") {
            options.picture.grid = true;
        } else if (arg == "--zoom" || arg == "--area") {
            if (i + 1 == args.size())
                return UsageError(cli_messages::NeedsValue(arg));
            // The next argument is always taken as the value, even one that starts with '-'.
            const std::string& value = args[++i];
            if (arg == "--zoom") {
                const auto zoom =
                    std::find_if(PICTURE_ZOOMS.begin(), PICTURE_ZOOMS.end(),
                                 [&](const PictureZoom& z) { return value == z.text; });
                if (zoom == PICTURE_ZOOMS.end())
                    return UsageError(cli_messages::UnknownZoom(value));
                options.picture.zoom = *zoom;
            } else {
                const auto area = ParseArea(value);
                if (!area)
                    return UsageError(cli_messages::BadArea(value));
                options.picture.area = *area;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError(cli_messages::UnknownOption(arg));
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        return UsageError(cli_messages::NEEDS_LEVEL_AND_OUTPUT);
    options.level = files[0];
    options.out = files[1];
    return std::nullopt;
}

} // namespace

// The picture holds exactly the pixels the view shows for the area's cells (see
// PictureRequest), drawn and encoded a band at a time.
int RunRender(const Arguments& args) {
    RenderOptions options;
    if (const auto failed = ParseOptions(args, options))
        return *failed;

    // The size is checked before any file is touched, so an oversized request ends as a usage
    // error without reading the level.
    const long long width = options.picture.Width();
    const long long height = options.picture.Height();
    if (width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE)
        return UsageError(cli_messages::PictureTooLarge(width, height, PICTURE_MAX_SIDE));

    if (!OutputsSpareInputs({options.level}, {options.out}))
        return EXIT_FAILED;
    CKRAVDoc doc;
    std::vector<std::string> warnings;
    if (!ReadLevelFile(doc, options.level, warnings))
        return EXIT_FAILED;
    for (const auto& text : warnings)
        std::cerr << cli_messages::WARNING << text << '\n';

    // The source holds a pointer to radar, so radar must outlive the write below.
    RadarPicture radar;
    radar.Build(doc.GetCells());
    const RenderSource source{doc.GetCells(), doc.GetTileSet(), &radar, &BuiltinObjectPictures()};
    AtomicFileWriter file;
    if (!OpenOutput(file, options.out))
        return EXIT_FAILED;
    // On failure the reason comes from the writer. Returning runs its destructor, which unlinks
    // any temporary file it still has open.
    if (!WriteMapPicturePng(source, options.picture, file).Written()) {
        PrintFileError(options.out, cli_messages::CANNOT_WRITE, file.Reason());
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

} // namespace krav::cli
