/*
 * Guards and performs the commands' output. Files are identified by device and inode, following
 * links, so an output that is an input under another name is refused before anything is written.
 * Writes go through AtomicFileWriter, opened on a path or on standard output for "-", and each
 * failure is printed with the path and the writer's reason.
 */
#include "OutputFiles.h"

#include "CliMessages.h"
#include "document/FileErrors.h"

#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace krav::cli {

namespace {

struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId&) const = default;
};

// The file a path names, following links; "-" is standard output. Nothing when it does not
// exist (yet).
std::optional<FileId> IdOf(const std::string& path) {
    struct stat info {};
    // For "-" the identity is taken from standard output itself, so redirecting it into an input
    // file is caught too.
    const int result = path == "-" ? ::fstat(STDOUT_FILENO, &info) : ::stat(path.c_str(), &info);
    if (result != 0)
        return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

} // namespace

bool OutputsSpareInputs(const Arguments& inputs, const Arguments& outputs,
                        const std::string& levelRead) {
    const std::optional<FileId> level = levelRead.empty() ? std::nullopt : IdOf(levelRead);
    for (const std::string& out : outputs) {
        const std::optional<FileId> target = IdOf(out);
        // An output that does not exist yet cannot be any input. The level that was read may be
        // overwritten, as Save does.
        if (!target || target == level)
            continue;
        for (const std::string& in : inputs) {
            // Each input is looked up again for each output, and an input that does not exist
            // never matches, because target is known to be set here.
            if (IdOf(in) == target) {
                std::cerr << cli_messages::PREFIX << out << ": "
                          << cli_messages::SameFileAsInput(in) << '\n';
                return false;
            }
        }
    }
    return true;
}

void PrintFileError(const std::string& path, const std::string& words, const std::string& reason) {
    std::cerr << cli_messages::PREFIX << path << ": " << WithReason(words, reason) << '\n';
}

bool OpenOutput(AtomicFileWriter& file, const std::string& path) {
    // Either open failure is reported with file.Reason(), the writer's own reason.
    const SaveError error = path == "-" ? file.OpenDescriptor(STDOUT_FILENO) : file.Open(path);
    if (error == SaveError::None)
        return true;
    PrintFileError(path, cli_messages::CANNOT_WRITE, file.Reason());
    return false;
}

bool WriteOutput(const std::string& path, std::span<const std::uint8_t> bytes) {
    AtomicFileWriter file;
    if (!OpenOutput(file, path))
        return false;
    file.Write(bytes);
    if (file.Commit() == SaveError::None)
        return true;
    PrintFileError(path, cli_messages::CANNOT_WRITE, file.Reason());
    return false;
}

} // namespace krav::cli
