#include "platform/help/HelpFile.h"

#include <algorithm>
#include <set>

// ---------------------------------------------------------------- THelpTopic

THelpTopic::THelpTopic(TStream& s) {
    int count = s.ReadI16();
    if (!s.CheckCount(count, 3)) return;
    paragraphs_.reserve(size_t(count));
    for (int i = 0; i < count && s.Ok(); ++i) {
        int size = s.ReadI16();
        bool wrap = s.ReadU8() != 0;
        if (!s.CheckCount(size, 1)) return;
        std::string text(size_t(size), '\0');
        s.Read(text.data(), text.size());
        if (!s.Ok()) return;
        AddParagraph(std::move(text), wrap);
    }
    int numRefs = s.ReadI16();
    if (!s.CheckCount(numRefs, 5)) return;
    refs_.reserve(size_t(numRefs));
    for (int i = 0; i < numRefs && s.Ok(); ++i) {
        TCrossRef r;
        r.Ref = s.ReadU16();
        r.Offset = s.ReadI16();
        r.Length = s.ReadU8();
        if (!s.Ok()) return;
        // A reference outside the text would be drawn and followed from nowhere.
        if (r.Offset < 1 || r.Offset - 1 + r.Length > textLength_) {
            s.Error(stReadError);
            return;
        }
        refs_.push_back(r);
    }
}

void THelpTopic::Store(TStream& s) const {
    s.WriteI16(int16_t(paragraphs_.size()));
    for (const TParagraph& p : paragraphs_) {
        s.WriteI16(int16_t(p.Text.size()));
        s.WriteU8(p.Wrap ? 1 : 0);
        s.Write(p.Text.data(), p.Text.size());
    }
    s.WriteI16(int16_t(refs_.size()));
    for (const TCrossRef& r : refs_) {
        s.WriteU16(r.Ref);
        s.WriteI16(r.Offset);
        s.WriteU8(r.Length);
    }
}

void THelpTopic::AddParagraph(std::string text, bool wrap) {
    textLength_ += int(text.size());
    paragraphs_.push_back(TParagraph{std::move(text), wrap});
    laidOut_ = false;
}

void THelpTopic::AddCrossRef(TCrossRef ref) { refs_.push_back(ref); }

void THelpTopic::SetWidth(int width) {
    width = std::max(width, 1);
    if (width != width_) laidOut_ = false;
    width_ = width;
}

void THelpTopic::Layout() const {
    if (laidOut_) return;
    lines_.clear();
    int base = 0;
    for (const TParagraph& para : paragraphs_) {
        const std::string& t = para.Text;
        int n = int(t.size());
        int p = 0;
        while (p < n) {
            int e = p;
            while (e < n && t[size_t(e)] != '\r') ++e;
            if (!para.Wrap || e - p <= width_) {
                int len = e - p;
                if (para.Wrap)
                    while (len > 0 && t[size_t(p + len - 1)] == ' ') --len;
                lines_.push_back(TLine{base + p, len});
                p = e + 1;
                continue;
            }
            // Break at the last blank that leaves at most width characters before it;
            // a word longer than the width is cut.
            int q = p + width_;
            while (q > p && t[size_t(q)] != ' ') --q;
            if (q > p) {
                int len = q - p;
                while (len > 0 && t[size_t(p + len - 1)] == ' ') --len;
                lines_.push_back(TLine{base + p, len});
                p = q;
                while (p < e && t[size_t(p)] == ' ') ++p;
            } else {
                lines_.push_back(TLine{base + p, width_});
                p += width_;
            }
            if (p == e) ++p;   // the break fell on the end of the line
        }
        base += n;
    }
    laidOut_ = true;
}

int THelpTopic::NumLines() const {
    Layout();
    return int(lines_.size());
}

std::string THelpTopic::GetLine(int line) const {
    Layout();
    if (line < 0 || line >= int(lines_.size())) return {};
    const TLine& l = lines_[size_t(line)];
    std::string out;
    out.reserve(size_t(l.Len));
    // Lines never cross paragraphs, so one paragraph holds the whole line.
    int base = 0;
    for (const TParagraph& para : paragraphs_) {
        int n = int(para.Text.size());
        if (l.Start < base + n) {
            out.assign(para.Text, size_t(l.Start - base), size_t(l.Len));
            break;
        }
        base += n;
    }
    return out;
}

int THelpTopic::LineStart(int line) const {
    Layout();
    if (line < 0 || line >= int(lines_.size())) return textLength_;
    return lines_[size_t(line)].Start;
}

int THelpTopic::LongestLine() const {
    Layout();
    int m = 0;
    for (const TLine& l : lines_) m = std::max(m, l.Len);
    return m;
}

void THelpTopic::GetCrossRef(int i, TPoint& loc, uint8_t& length, uint16_t& ref) const {
    Layout();
    const TCrossRef& r = refs_.at(size_t(i));
    length = r.Length;
    ref = r.Ref;
    int pos = r.Offset - 1;
    // The last line starting at or before the reference.
    auto it = std::upper_bound(lines_.begin(), lines_.end(), pos,
                               [](int p, const TLine& l) { return p < l.Start; });
    if (it == lines_.begin()) {
        loc = {0, 0};
        return;
    }
    --it;
    int line = int(it - lines_.begin());
    // A reference that begins on a blank swallowed by a line break shows on the next line.
    if (pos >= it->Start + it->Len && line + 1 < int(lines_.size())) {
        loc = {0, line + 1};
        return;
    }
    loc = {pos - it->Start, line};
}

// ---------------------------------------------------------------- THelpIndex

THelpIndex::THelpIndex(TStream& s) {
    int used = s.ReadU16();
    int size = s.ReadU16();
    if (!s.Ok()) return;
    if (used > size || !s.CheckCount(size, 6)) {
        s.Error(stReadError);
        return;
    }
    std::vector<uint16_t> contexts(size_t(size), 0);
    std::vector<int32_t> positions(size_t(size), 0);
    for (int i = 0; i < size; ++i) contexts[size_t(i)] = s.ReadU16();
    for (int i = 0; i < size; ++i) positions[size_t(i)] = s.ReadI32();
    if (!s.Ok()) return;
    // Lookups search the contexts: out of order they would find nothing, or another's topic.
    for (int i = 1; i < used; ++i)
        if (contexts[size_t(i - 1)] >= contexts[size_t(i)]) {
            s.Error(stReadError);
            return;
        }
    contexts.resize(size_t(used));
    positions.resize(size_t(used));
    contexts_ = std::move(contexts);
    positions_ = std::move(positions);
    slots_ = size;
}

void THelpIndex::Store(TStream& s) const {
    int used = Used();
    int size = std::max(slots_, used);
    s.WriteU16(uint16_t(used));
    s.WriteU16(uint16_t(size));
    for (uint16_t c : contexts_) s.WriteU16(c);
    for (int i = used; i < size; ++i) s.WriteU16(0xFFFF);
    for (int32_t p : positions_) s.WriteI32(p);
    for (int i = used; i < size; ++i) s.WriteU32(0xFFFFFFFF);
}

int32_t THelpIndex::Position(uint16_t context) const {
    auto it = std::lower_bound(contexts_.begin(), contexts_.end(), context);
    // The first context at or above the asked one may be another's: only an equal one counts.
    if (it == contexts_.end() || *it != context) return -1;
    return positions_[size_t(it - contexts_.begin())];
}

void THelpIndex::Add(uint16_t context, int32_t position) {
    auto it = std::lower_bound(contexts_.begin(), contexts_.end(), context);
    size_t i = size_t(it - contexts_.begin());
    if (it != contexts_.end() && *it == context) {
        positions_[i] = position;
        return;
    }
    contexts_.insert(it, context);
    positions_.insert(positions_.begin() + ptrdiff_t(i), position);
    // The stored Size is a Word: the slots stop growing there.
    while (slots_ < Used()) slots_ = std::min(slots_ + Delta, 0xFFFF);
}

// ---------------------------------------------------------------- THelpFile

void RegisterHelpFile() {
    RegisterType<THelpTopic>(HelpTopicType, "THelpTopic");
    RegisterType<THelpIndex>(HelpIndexType, "THelpIndex");
}

THelpFile::THelpFile(std::unique_ptr<TStream> stream, bool create) : Stream(std::move(stream)) {
    RegisterHelpFile();
    if (!Stream) return;
    if (create) {
        Index = std::make_unique<THelpIndex>();
        IndexPos = 12;
        Modified = true;
        Stream->Seek(0);
        Stream->Truncate();
        return;
    }
    Load();
    if (!Index || !Stream->Ok()) Index = std::make_unique<THelpIndex>();
}

THelpFile::~THelpFile() { Flush(); }

void THelpFile::Load() {
    TStream& s = *Stream;
    int64_t size = s.GetSize();
    if (!s.Ok()) return;
    if (size < 12) {
        s.Error(stReadError);
        return;
    }
    s.Seek(0);
    uint32_t magic = s.ReadU32();
    s.ReadU32();   // the size field: only skipping over the block needs it
    int32_t indexPos = s.ReadI32();
    if (!s.Ok()) return;
    if (magic != HelpFileMagic || indexPos < 12 || indexPos >= size) {
        s.Error(stReadError);
        return;
    }
    IndexPos = indexPos;
    s.Seek(IndexPos);
    Index = s.Get<THelpIndex>();
    if (!s.Ok()) return;
    if (!Index) {   // a null object where the index belongs
        s.Error(stReadError);
        return;
    }
    // Every topic the index names is read once now, so that damage shows when the
    // file is opened and not in the middle of reading help.
    std::set<int32_t> seen;
    for (int i = 0; i < Index->Used(); ++i) {
        int32_t pos = Index->PositionAt(i);
        if (pos <= 0) continue;   // a context without help
        if (pos < 12 || pos >= IndexPos) {
            s.Error(stReadError);
            return;
        }
        if (!seen.insert(pos).second) continue;
        s.Seek(pos);
        if (!s.Get<THelpTopic>()) {
            s.Error(stReadError);
            return;
        }
    }
}

std::unique_ptr<THelpTopic> THelpFile::InvalidTopic() {
    auto t = std::make_unique<THelpTopic>();
    t->AddParagraph(NoHelpText, false);
    return t;
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
    if (!Ok() || !Index) return InvalidTopic();
    int32_t pos = Index->Position(context);
    if (pos <= 0) return InvalidTopic();
    Stream->Seek(pos);
    std::unique_ptr<THelpTopic> t = Stream->Get<THelpTopic>();
    if (!t) return InvalidTopic();
    return t;
}

void THelpFile::RecordPositionInIndex(uint16_t context) {
    if (!Index) return;
    Index->Add(context, IndexPos);
    Modified = true;
}

void THelpFile::PutTopic(const THelpTopic& topic) {
    if (!Ok()) return;
    Stream->Seek(IndexPos);
    Stream->Put(&topic);
    int64_t pos = Stream->GetPos();
    if (!Stream->Ok()) return;
    if (pos > INT32_MAX) {
        Stream->Error(stWriteError);
        return;
    }
    IndexPos = int32_t(pos);
    Modified = true;
}

void THelpFile::Flush() {
    if (!Modified || !Ok() || !Index) return;
    TStream& s = *Stream;
    s.Seek(IndexPos);
    s.Put(Index.get());
    int64_t end = s.GetPos();
    s.Truncate();
    s.Seek(0);
    s.WriteU32(HelpFileMagic);
    s.WriteU32(uint32_t(end - 8));
    s.WriteI32(IndexPos);
    s.Seek(end);
    s.Flush();
    Modified = false;
}

std::unique_ptr<TStream> THelpFile::Close() {
    Flush();
    return std::move(Stream);
}
