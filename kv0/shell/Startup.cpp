#include "kv0/shell/Startup.h"

#include "kv0/shell/Overlay.h"
#include "platform/core/Cp866.h"
#include "platform/host/Path.h"

std::string KvProgramDir;
std::string ProgramDirCopy;
std::string StartKey;

namespace {

const std::string_view kVersion = "1.5";

std::string OverlayInPlace(std::string_view exeDir) {
    std::string name(OverlayBase);
    name += OverlayExt;
    return JoinPath(exeDir, name);
}

}  // namespace

void SetProgramDirectory(std::string_view exeDir) {
    // Without a known directory the names are taken in the current one.
    KvProgramDir = std::string(exeDir);
    if (!KvProgramDir.empty() && KvProgramDir.back() != '/') KvProgramDir += '/';
    ProgramDirCopy = KvProgramDir;
}

std::vector<std::string> UsageText() {
    const std::string indent(17, ' ');
    return {
        "Kv0 v" + std::string(kVersion) + Cp866(u8" - программа для создания экранных форм для TVisison"),
        Cp866(u8"Ключи:"),
        Cp866(u8"o<устройство>  - перед началом работы Kv0 перенесет на это устройство"),
        indent + Cp866(u8"оверлейный файл. Если это устройство RAM-диск, то программа"),
        indent + Cp866(u8"будет работать быстрее."),
        ">Kv0 oj:",
        indent + Cp866(u8"оверлейный файл будет перенесен на диск J:"),
    };
}

TStartupResult KvStartup(const std::vector<std::string>& keys, std::string_view exeDir,
                         std::ostream& out, std::istream& in, std::ostream& err) {
    OverlayDestDir.clear();
    OverlaySuffix.clear();
    SetProgramDirectory(exeDir);

    bool opened = false;
    for (const std::string& key : keys) {
        StartKey = key;
        if (StartKey.empty()) continue;
        if (StartKey[0] == '/') {
            if (StartKey.size() >= 2 && StartKey[1] == '?') {
                for (const std::string& line : UsageText()) out << Cp866ToUtf8(line) << '\n';
                out.flush();
                return {false, 0};
            }
        } else if (StartKey[0] == 'o' || StartKey[0] == 'O') {
            RelocateOverlay(StartKey, exeDir, out, in);
            opened = true;
        } else {
            OverlayDestDir.clear();
            OverlaySuffix.clear();
            std::string bare(OverlayBase);
            bare += OverlayExt;
            OvrInit(bare, exeDir);
            opened = true;
        }
    }
    if (!opened) OvrInit(OverlayInPlace(exeDir), exeDir);

    if (OvrResult != ovrOk) {
        std::string text = OvrResult == ovrError
                               ? Cp866(u8"Kv0: оверлейный файл не от этой программы: ")
                               : OvrResult == ovrIOError
                                     ? Cp866(u8"Kv0: не удалось прочесть оверлейный файл ")
                                     : Cp866(u8"Kv0: не найден оверлейный файл ");
        err << Cp866ToUtf8(text) << (OvrResult == ovrNotFound ? OverlayInPlace(exeDir) : OvrTriedName)
            << '\n';
        err.flush();
        return {false, 3};
    }
    return {true, 0};
}
