#include "platform/controls/HistList.h"

#include <algorithm>
#include <deque>

int HistorySize = 1024;

namespace {
struct Entry {
    uint16_t Id;
    std::string Text;
};
// Oldest first, as one block the lists share.
std::deque<Entry>& Store() {
    static std::deque<Entry> s;
    return s;
}
size_t& Used() {
    static size_t u = 0;
    return u;
}
size_t Cost(const std::string& s) { return s.size() + 3; }
}  // namespace

void HistoryAdd(uint16_t id, std::string_view s) {
    if (s.empty()) return;
    std::string text(s.substr(0, 255));
    auto& store = Store();
    auto same = std::find_if(store.begin(), store.end(), [&](const Entry& e) { return e.Id == id && e.Text == text; });
    if (same != store.end()) {
        Used() -= Cost(same->Text);
        store.erase(same);
    }
    size_t need = Cost(text);
    if (need > size_t(std::max(HistorySize, 0))) return;
    while (!store.empty() && Used() + need > size_t(HistorySize)) {
        Used() -= Cost(store.front().Text);
        store.pop_front();
    }
    Used() += need;
    store.push_back({id, std::move(text)});
}

int HistoryCount(uint16_t id) {
    const auto& store = Store();
    return int(std::count_if(store.begin(), store.end(), [&](const Entry& e) { return e.Id == id; }));
}

std::string HistoryStr(uint16_t id, int index) {
    if (index < 0) return {};
    const auto& store = Store();
    for (auto it = store.rbegin(); it != store.rend(); ++it)
        if (it->Id == id && index-- == 0) return it->Text;
    return {};
}

void ClearHistory() {
    Store().clear();
    Used() = 0;
}

void InitHistory() { ClearHistory(); }
void DoneHistory() { ClearHistory(); }
