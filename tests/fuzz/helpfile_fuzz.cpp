// The help file reader on hostile bytes. Input that begins "FBHF" is read as a help
// file: every topic the index names is laid out at a few widths and walked line by
// line and reference by reference, then written to a new file that must read back the
// same. Any other input is a help source: when the compiler takes it, its output must
// open without error.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/help/HelpCompiler.h"
#include "platform/help/HelpFile.h"
#include "platform/stream/MemoryStream.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

std::string Lines(const THelpTopic& t) {
    std::string out;
    for (int i = 0; i < t.NumLines(); ++i) out += t.GetLine(i) + "\n";
    return out;
}

void Walk(THelpTopic& t) {
    for (int width : {1, 7, 40, 78, 300}) {
        t.SetWidth(width);
        int lines = t.NumLines();
        Check(lines <= t.TextLength() + 1);
        for (int i = 0; i < lines; ++i) Check(int(t.GetLine(i).size()) <= std::max(width, t.TextLength()));
        for (int i = 0; i < t.NumCrossRefs(); ++i) {
            TPoint loc;
            uint8_t len = 0;
            uint16_t ref = 0;
            t.GetCrossRef(i, loc, len, ref);
            Check(loc.Y >= 0 && (lines == 0 || loc.Y < lines) && loc.X >= 0);
        }
    }
}

void ReadHelpFile(const uint8_t* data, size_t size) {
    THelpFile hf(std::make_unique<TMemoryStream>(data, size));
    if (!hf.Ok()) {
        Check(hf.GetTopic(0)->GetLine(0) == NoHelpText);
        return;
    }
    THelpFile copy(std::make_unique<TMemoryStream>(), true);
    std::vector<std::string> texts;
    for (int i = 0; i < hf.Index->Used(); ++i) {
        uint16_t ctx = hf.Index->ContextAt(i);
        auto t = hf.GetTopic(ctx);
        Check(hf.Ok());
        Walk(*t);
        t->SetWidth(78);
        texts.push_back(Lines(*t));
        copy.RecordPositionInIndex(ctx);
        copy.PutTopic(*t);
    }
    auto bytes = static_cast<TMemoryStream&>(*copy.Close()).Bytes();
    THelpFile back(std::make_unique<TMemoryStream>(bytes));
    Check(back.Ok());
    for (int i = 0; i < hf.Index->Used(); ++i) {
        auto t = back.GetTopic(hf.Index->ContextAt(i));
        t->SetWidth(78);
        Check(Lines(*t) == texts[size_t(i)]);
    }
}

void CompileSource(const uint8_t* data, size_t size) {
    THelpCompiler hc;
    if (!hc.Compile(std::string_view(reinterpret_cast<const char*>(data), size))) return;
    THelpFile hf(std::make_unique<TMemoryStream>(hc.HelpFileBytes()));
    Check(hf.Ok());
    for (const THelpSymbol& s : hc.Symbols()) Walk(*hf.GetTopic(s.Context));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 4 && std::memcmp(data, "FBHF", 4) == 0)
        ReadHelpFile(data, size);
    else
        CompileSource(data, size);
    return 0;
}
