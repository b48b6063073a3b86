/*
 * Entry point of krav-lvl: takes the command word from argv[1], strips every --keep-unknown from
 * the rest, and answers --help and --version itself. It then records the unknown-code policy for
 * the whole run and hands the remaining arguments to one Run* function, chosen by the command and,
 * for most commands, by how many arguments it has. Finally it flushes standard output, and a
 * failed flush turns any result into EXIT_FAILED.
 */
#include "CliMessages.h"
#include "Commands.h"
#include "LevelFiles.h"

#include <cerrno>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    using namespace krav::cli;
    if (argc < 2) {
        std::cerr << krav::cli_messages::USAGE;
        return EXIT_USAGE;
    }
    const std::string command = argv[1];
    // --keep-unknown may stand anywhere after the command.
    Arguments args;
    bool keepUnknown = false;
    // Removing the flag here keeps it out of the argument counts checked below; repeating it
    // changes nothing.
    for (char** arg = argv + 2; arg != argv + argc; ++arg) {
        if (std::strcmp(*arg, "--keep-unknown") == 0)
            keepUnknown = true;
        else
            args.emplace_back(*arg);
    }
    // Only a bare --help or --version is answered. With more arguments they fall through to the
    // usage text.
    if ((command == "--help" || command == "--version") && args.empty()) {
        std::cout << (command == "--help" ? krav::cli_messages::USAGE
                                          : "krav-lvl " KRAV_VERSION "\n");
        return EXIT_OK;
    }
    if (keepUnknown && command == "import-tmx") {
        std::cerr << krav::cli_messages::KEEP_UNKNOWN_FOR_TMX;
        return EXIT_USAGE;
    }
    // A process-wide setting that later level reading consults, for example through
    // LevelUnknownCodes.
    SetUnknownCodes(keepUnknown ? krav::UnknownCodes::Keep : krav::UnknownCodes::Refuse);
    int result = EXIT_USAGE;
    // render and undump check their own arguments. Every other command with a wrong count falls to
    // the usage text and keeps EXIT_USAGE.
    if (command == "info" && args.size() == 1)
        result = RunInfo(args);
    else if (command == "check" && !args.empty())
        result = RunCheck(args);
    else if (command == "resave" && args.size() == 2)
        result = RunResave(args);
    else if (command == "play" && args.size() == 3)
        result = RunPlay(args);
    else if (command == "render")
        result = RunRender(args);
    else if (command == "tileset" && args.size() == 2)
        result = RunTileset(args);
    else if (command == "import-tileset" && args.size() == 3)
        result = RunImportTileset(args);
    else if (command == "export-tmx" && args.size() == 2)
        result = RunExportTmx(args);
    else if (command == "import-tmx" && args.size() == 2)
        result = RunImportTmx(args);
    else if (command == "dump" && !args.empty())
        result = RunDump(args);
    else if (command == "diff" && args.size() == 2)
        result = RunDiff(args);
    else if (command == "undump")
        result = RunUndump(args);
    else if (command == "merge" && args.size() == 4)
        result = RunMerge(args);
    else
        std::cerr << krav::cli_messages::USAGE;
    // What a command printed counts as much as the files it wrote (dump > /dev/full).
    errno = 0;
    // errno is cleared first so that a stale value is not reported. EIO stands in when the flush
    // fails without setting errno.
    if (!std::cout.flush()) {
        std::cerr << krav::cli_messages::StandardOutputFailed(
            std::strerror(errno != 0 ? errno : EIO));
        return EXIT_FAILED;
    }
    return result;
}
