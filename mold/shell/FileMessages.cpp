#include "mold/shell/FileMessages.h"

#include <cstring>

#include "platform/stream/OpenFile.h"

std::string FileTrouble(int error) {
    if (error == errDamagedFile) return "The file is damaged.";
    if (error == errWrongKind) return "It is not a form library.";
    switch (FileProblem(error)) {
        case TFileProblem::None: return {};
        case TFileProblem::NotFound: return "File not found.";
        case TFileProblem::NoPermission: return "Permission denied.";
        case TFileProblem::IsDirectory: return "It is a directory.";
        case TFileProblem::NotRegular: return "It is not a regular file.";
        case TFileProblem::Other: break;
    }
    return std::string(std::strerror(error)) + ".";
}
