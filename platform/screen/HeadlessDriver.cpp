#include "platform/screen/HeadlessDriver.h"

#include "platform/screen/TermInput.h"
#include "platform/screen/TermSeq.h"

#include "platform/core/Cp866.h"

THeadlessDriver::THeadlessDriver(int width, int height) : Screen(width, height), Dim(width, height) {}

TPoint THeadlessDriver::Size() const {
    std::lock_guard<std::mutex> l(M);
    return Dim;
}

bool THeadlessDriver::TakeResize(TPoint& newSize) {
    std::lock_guard<std::mutex> l(M);
    if (!ResizePending) return false;
    ResizePending = false;
    newSize = Dim;
    return true;
}

bool THeadlessDriver::WaitEvent(TEvent& ev, int64_t timeoutUs) {
    std::unique_lock<std::mutex> l(M);
    for (;;) {
        if (Stopped) throw THeadlessStop{};
        if (!Queue.empty()) {
            Item& it = Queue.front();
            if (it.call) {
                auto fn = std::move(it.call);
                Queue.pop_front();
                l.unlock();
                fn();
                return false;
            }
            if (it.resize.X >= 0) {
                Dim = it.resize;
                Screen.Resize(Dim.X, Dim.Y);
                ResizePending = true;
                Queue.pop_front();
                return false;
            }
            if (it.ev.What == evNothing) {
                // A pause: the program idles through it.
                if (timeoutUs <= 0) return false;
                int64_t step = std::min(timeoutUs, it.waitUs);
                Clock += step;
                it.waitUs -= step;
                if (it.waitUs <= 0) Queue.pop_front();
                return false;
            }
            ev = it.ev;
            Queue.pop_front();
            return true;
        }
        if (timeoutUs <= 0) return false;
        if (IdleBudget > 0) {
            --IdleBudget;
            Clock += timeoutUs;
            return false;
        }
        if (OnExhausted) {
            auto f = OnExhausted;
            l.unlock();
            f();
            l.lock();
            if (Queue.empty() && IdleBudget == 0) {
                Clock += timeoutUs;
                return false;
            }
            continue;
        }
        Waiting = true;
        Cv.notify_all();
        Cv.wait(l, [&] { return Stopped || !Queue.empty() || IdleBudget > 0; });
        Waiting = false;
    }
}

void THeadlessDriver::Flush(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape) {
    std::lock_guard<std::mutex> l(M);
    if (frame.Width() == Screen.Width() && frame.Height() == Screen.Height()) Screen = frame;
    CursorAt = cursor;
    Shape = shape;
    ++FlushCount;
}

int64_t THeadlessDriver::NowUs() {
    std::lock_guard<std::mutex> l(M);
    return Clock;
}

void THeadlessDriver::Bell() {
    std::lock_guard<std::mutex> l(M);
    ++BellCount;
}

bool THeadlessDriver::SetRows(int rows) {
    std::lock_guard<std::mutex> l(M);
    if (rows != 25 && rows != 50) return false;
    if (Dim.Y != rows) {
        Dim.Y = rows;
        Screen.Resize(Dim.X, Dim.Y);
        ResizePending = true;
    }
    return true;
}

void THeadlessDriver::PushItem(Item it) {
    std::lock_guard<std::mutex> l(M);
    Queue.push_back(it);
    Cv.notify_all();
}

void THeadlessDriver::Push(const TEvent& ev) {
    Item it;
    it.ev = ev;
    PushItem(it);
}

void THeadlessDriver::Key(TKeyCode code, uint8_t shift) { Push(TEvent::KeyDown(code, shift)); }

void THeadlessDriver::Keys(std::string_view text) {
    for (char c : text) Key(KeyOfChar(uint8_t(c)));
}

void THeadlessDriver::Paste(std::string_view utf8) {
    TTermInput in;
    std::string bytes(TermSeq::PasteBegin);
    bytes += utf8;
    bytes += TermSeq::PasteEnd;
    in.Feed(bytes, 0);
    in.Flush();
    TEvent e;
    while (in.TakeEvent(e)) Push(e);
}

void THeadlessDriver::MouseDown(int x, int y, uint8_t buttons) {
    Held |= buttons;
    Push(TEvent::MouseEv(evMouseDown, {x, y}, Held));
}

void THeadlessDriver::MouseUp(int x, int y) {
    Held = 0;
    Push(TEvent::MouseEv(evMouseUp, {x, y}, 0));
}

void THeadlessDriver::MouseMove(int x, int y, uint8_t buttons) {
    Push(TEvent::MouseEv(evMouseMove, {x, y}, buttons));
}

void THeadlessDriver::Click(int x, int y, uint8_t button) {
    MouseDown(x, y, button);
    MouseUp(x, y);
}

void THeadlessDriver::Wheel(int x, int y, int8_t direction) {
    TEvent e = TEvent::MouseEv(evMouseWheel, {x, y}, Held);
    e.Mouse.Wheel = direction;
    Push(e);
}

void THeadlessDriver::Close() {
    if (!OnClose) return;
    auto f = std::move(OnClose);
    OnClose = nullptr;
    f();
}

void THeadlessDriver::Wait(int ms) {
    Item it;
    it.waitUs = int64_t(ms) * 1000;
    PushItem(it);
}

void THeadlessDriver::Resize(int width, int height) {
    Item it;
    it.resize = {width, height};
    PushItem(it);
}

void THeadlessDriver::Call(std::function<void()> fn) {
    Item it;
    it.call = std::move(fn);
    PushItem(it);
}

void THeadlessDriver::WaitIdle() {
    std::unique_lock<std::mutex> l(M);
    Cv.wait(l, [&] { return HasEnded || (Waiting && Queue.empty() && IdleBudget == 0); });
}

void THeadlessDriver::RunIdle(int passes) {
    {
        std::lock_guard<std::mutex> l(M);
        IdleBudget += passes;
        Cv.notify_all();
    }
    WaitIdle();
}

void THeadlessDriver::Stop() {
    std::lock_guard<std::mutex> l(M);
    Stopped = true;
    Cv.notify_all();
}

void THeadlessDriver::MarkEnded() {
    std::lock_guard<std::mutex> l(M);
    HasEnded = true;
    Cv.notify_all();
}

bool THeadlessDriver::Ended() const {
    std::lock_guard<std::mutex> l(M);
    return HasEnded;
}

std::string THeadlessDriver::Line(int y) const {
    std::lock_guard<std::mutex> l(M);
    std::string out;
    if (y < 0 || y >= Screen.Height()) return out;
    for (int x = 0; x < Screen.Width(); ++x) AppendUtf8(out, Cp866ToUnicode(Screen.At(x, y).Ch));
    return out;
}

std::string THeadlessDriver::Text() const {
    std::string out;
    int h = Size().Y;
    for (int y = 0; y < h; ++y) out += Line(y) + "\n";
    return out;
}

TCell THeadlessDriver::Cell(int x, int y) const {
    std::lock_guard<std::mutex> l(M);
    if (x < 0 || y < 0 || x >= Screen.Width() || y >= Screen.Height()) return TCell{};
    return Screen.At(x, y);
}

TPoint THeadlessDriver::Find(std::string_view utf8) const {
    std::string needle = Cp866(utf8);
    std::lock_guard<std::mutex> l(M);
    for (int y = 0; y < Screen.Height(); ++y) {
        std::string row;
        for (int x = 0; x < Screen.Width(); ++x) row += char(Screen.At(x, y).Ch);
        auto at = row.find(needle);
        if (at != std::string::npos) return {int(at), y};
    }
    return {-1, -1};
}

std::string THeadlessDriver::Attrs(int y) const {
    static const char* hex = "0123456789ABCDEF";
    std::lock_guard<std::mutex> l(M);
    std::string out;
    if (y < 0 || y >= Screen.Height()) return out;
    for (int x = 0; x < Screen.Width(); ++x) {
        uint8_t a = Screen.At(x, y).Attr;
        out += hex[a >> 4];
        out += hex[a & 15];
    }
    return out;
}

TPoint THeadlessDriver::CursorPos() const {
    std::lock_guard<std::mutex> l(M);
    return CursorAt;
}

TCursorShape THeadlessDriver::CursorShape() const {
    std::lock_guard<std::mutex> l(M);
    return Shape;
}

int THeadlessDriver::Bells() const {
    std::lock_guard<std::mutex> l(M);
    return BellCount;
}

int THeadlessDriver::Flushes() const {
    std::lock_guard<std::mutex> l(M);
    return FlushCount;
}
