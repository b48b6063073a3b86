// krav-lvl info, check and resave: reading and writing levels as the editor's Open and Save do.
#include "CliMessages.h"
#include "Commands.h"
#include "LevelFiles.h"
#include "OutputFiles.h"
#include "document/CKRAVDoc.h"
#include "document/KeptCells.h"
#include "document/StrictFindings.h"
#include "frame/ScriptedPrompt.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace krav::cli {

namespace {

// Replaces each newline with a space, so a multi-line message stays on the one output line that
// begins with the level's path.
std::string OnOneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Records stand from the end of the embedded BMP (its bfSize) to the end of the file.
std::uint64_t RecordsInFile(const std::string& path, const CKRAVDoc& doc) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable file through error instead of
    // throwing, and then the count is 0.
    const std::uint64_t size = std::filesystem::file_size(path, error);
    const std::uint64_t start = doc.IsDefaultTileSet() ? 0 : doc.GetTileSet()->FileSize();
    // Each record takes 4 bytes, and a tail shorter than 4 is dropped by the division: a 2000-byte
    // file whose embedded tile set is 1000 bytes gives (2000 - 1000) / 4 = 250. Testing start >=
    // size first keeps the unsigned subtraction from wrapping.
    return error || start >= size ? 0 : (size - start) / 4;
}

} // namespace

int RunInfo(const Arguments& args) {
    const std::string& path = args[0];
    CKRAVDoc doc;
    std::vector<std::string> warnings;
    if (!ReadLevelFile(doc, path, warnings))
        return EXIT_FAILED;
    // Each of the MAP_CELLS cells is counted. Flag cells found in the grid are printed beside the
    // document's own flag count, so the two can be compared.
    int cells = 0, flagCells = 0, objects = 0;
    for (int i = 0; i < MAP_CELLS; ++i) {
        const Cell v = doc.GetCells()[i];
        cells += v != EMPTY_CELL;
        flagCells += v == FLAG_CELL;
        objects += ObjectSide(v) != 0; // anchors only
    }
    std::cout << "tileset: " << (doc.IsDefaultTileSet() ? "built-in" : "embedded") << '\n'
              << "records: " << RecordsInFile(path, doc) << '\n'
              << "cells: " << cells << '\n'
              << "flags: " << doc.GetFlagCount() << '\n'
              << "flag-cells: " << flagCells << '\n'
              << "objects: " << objects << '\n';
    // Only levels read with --keep-unknown have any.
    if (const KeptCellCount kept = CountKeptCells(doc.GetCells()); kept.cells > 0)
        std::cout << "unknown: " << kept.cells << " (" << CodeList(kept.codes) << ")\n";
    // Here the warnings go to standard output as part of the report, whereas resave sends them to
    // standard error.
    for (const auto& text : warnings)
        std::cout << cli_messages::WARNING << text << '\n';
    return EXIT_OK;
}

int RunCheck(const Arguments& args) {
    // --strict also fails what Open warns about, settles or keeps in silence.
    const bool strict = std::find(args.begin(), args.end(), "--strict") != args.end();
    // The only argument is --strict, so no level was named. "--strict" may stand anywhere and more
    // than once, and each copy is skipped below.
    if (strict && args.size() == 1) {
        std::cerr << cli_messages::CHECK_USAGE;
        return EXIT_USAGE;
    }
    int result = EXIT_OK;
    // Every level is checked even after one fails. Each gets exactly one output line, and result
    // keeps the failure.
    for (const auto& path : args) {
        if (path == "--strict")
            continue;
        CKRAVDoc doc;
        ScriptedPrompt prompt;
        // The document is opened directly instead of through ReadLevelFile, so an open error lands
        // on this level's single standard-output line rather than on standard error. It uses the
        // same unknown-codes setting.
        const bool read = doc.OnOpenDocument(path, prompt, LevelUnknownCodes());
        std::vector<std::string> faults;
        if (read && strict) {
            // In strict mode the open's warnings count as faults, followed by what StrictFindings
            // reports for the document.
            faults = prompt.messages; // the warnings
            for (std::string& text : StrictFindings(doc))
                faults.push_back(std::move(text));
        }
        if (read && faults.empty()) {
            std::cout << path << ": " << cli_messages::CHECK_OK << '\n';
            continue;
        }
        std::cout << path << ": ";
        // A level that cannot be read is described only by the last message the open gave.
        if (!read)
            std::cout << OnOneLine(prompt.messages.empty() ? "" : prompt.messages.back());
        else
            for (std::size_t i = 0; i < faults.size(); ++i)
                std::cout << (i == 0 ? cli_messages::STRICT : cli_messages::FINDINGS_APART)
                          << OnOneLine(faults[i]);
        std::cout << '\n';
        result = EXIT_FAILED;
    }
    return result;
}

int RunResave(const Arguments& args) {
    const std::string& out = args[1];
    CKRAVDoc doc;
    std::vector<std::string> warnings;
    if (!ReadLevelFile(doc, args[0], warnings))
        return EXIT_FAILED;
    for (const auto& text : warnings)
        std::cerr << cli_messages::WARNING << text << '\n';
    // For "-" the serialized bytes go to standard output through WriteOutput, and OnSaveDocument
    // is not used.
    if (out == "-")
        return WriteOutput(out, doc.Serialize()) ? EXIT_OK : EXIT_FAILED;
    ScriptedPrompt savePrompt;
    // Every message the failed save left on the prompt is printed, each prefixed with the output
    // path.
    if (!doc.OnSaveDocument(out, savePrompt)) {
        for (const auto& text : savePrompt.messages)
            std::cerr << cli_messages::PREFIX << out << ": " << text << '\n';
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

} // namespace krav::cli
