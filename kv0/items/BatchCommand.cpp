#include "kv0/items/BatchCommand.h"

#include "kv0/items/Compile.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/Startup.h"

bool TakeBatchKeys(std::vector<std::string>& keys, TBatchRequest& request, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& k = keys[i];
        if (k == "--help") {
            request.Help = true;
        } else if (k == "--compile" || k == "--out") {
            if (i + 1 >= keys.size() || keys[i + 1].empty()) {
                error = k + ": no file named";
                return false;
            }
            if (k == "--compile") {
                request.Compile = true;
                request.DesignFile = keys[++i];
            } else {
                request.HaveOutDir = true;
                request.OutDir = keys[++i];
            }
        } else {
            rest.push_back(k);
        }
    }
    if (request.HaveOutDir && !request.Compile && !request.Help) {
        error = "--out goes with --compile";
        return false;
    }
    keys = rest;
    return true;
}

std::vector<std::string> HelpText() {
    return {
        "Kv0 - программа для создания экранных форм для Turbo Vision",
        "",
        "  kv0                     программа в окне терминала",
        "  kv0 /?                  ключи программы",
        "  kv0 o<устройство>       перенести оверлейный файл на это устройство",
        "  kv0 --compile NAME.Dlg [--out КАТАЛОГ]",
        "                          транслировать сохранённый диалог без окна:",
        "                          модуль NAME.Pas, тип записи NAME.Typ и программа-",
        "                          пример NAME_D.Pas (из первых 6 знаков имени) в",
        "                          КАТАЛОГ или рядом с файлом диалога; созданные",
        "                          файлы выводятся по одному в строке",
        "  kv0 --headless ШxВ --script ФАЙЛ [--attributes]",
        "                          без терминала: события из файла на экране ШxВ,",
        "                          затем вывести экран",
        "  kv0 --help              эта справка",
        "",
        "Программу-пример собирает Free Pascal с Free Vision и модулем AuxItem.pas",
        "из каталога программы (-FU. кладёт его код в текущий каталог):",
        "  fpc -Mtp -Fu<каталог> -FU. NAME.Pas",
        "  fpc -Mtp -Fu<каталог> -FU. NAME_D.Pas",
    };
}

int RunBatch(const TBatchRequest& request, const std::string& exeDir, std::ostream& out, std::ostream& err) {
    if (request.Help) {
        for (const std::string& line : HelpText()) out << line << '\n';
        return 0;
    }
    SetProgramDirectory(exeDir);
    RegisterCompilerTypes();
    return BatchCompile(request.DesignFile, request.OutDir, request.HaveOutDir, out, err);
}
