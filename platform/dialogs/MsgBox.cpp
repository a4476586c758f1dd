#include "platform/dialogs/MsgBox.h"

#include <algorithm>
#include <memory>

#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"

namespace {
TGroup* HostOf(uint16_t options) {
    if (!(options & mfInsertInApp) && TopGroups.DeskTop) return TopGroups.DeskTop;
    return TopGroups.Program;
}

TRect CentredIn(TGroup* host, int w, int h) {
    TRect r(0, 0, w, h);
    if (host) r.Move((host->Size.X - w) / 2, (host->Size.Y - h) / 2);
    return r;
}
}  // namespace

uint16_t MessageBoxRect(const TRect& r, std::string_view text, uint16_t options) {
    static const char* const kTitles[] = {"Warning", "Error", "Information", "Confirm"};
    static const struct {
        uint16_t Flag;
        const char* Title;
        uint16_t Command;
    } kButtons[] = {{mfYesButton, "~Y~es", cmYes},
                    {mfNoButton, "~N~o", cmNo},
                    {mfOKButton, "O~K~", cmOK},
                    {mfCancelButton, "Cancel", cmCancel}};
    TGroup* host = HostOf(options);
    if (!host) return cmCancel;

    auto dialog = std::make_unique<TDialog>(r, kTitles[options & mfKindMask]);
    TPoint size = dialog->Size;
    dialog->Insert(std::make_unique<TStaticText>(TRect(3, 2, size.X - 2, size.Y - 3), text));
    std::vector<std::unique_ptr<TButton>> buttons;
    int x = -2;
    for (const auto& button : kButtons) {
        if (options & button.Flag) {
            buttons.push_back(std::make_unique<TButton>(TRect(0, 0, 10, 2), button.Title, button.Command, bfNormal));
            x += buttons.back()->Size.X + 2;
        }
    }
    x = (size.X - x) / 2;
    for (auto& p : buttons) {
        TButton& b = dialog->Insert(std::move(p));
        b.MoveTo(x, size.Y - 3);
        x += b.Size.X + 2;
    }
    dialog->SelectNext(false);
    uint16_t result = host->ExecView(dialog.get());
    return result;
}

uint16_t MessageBox(std::string_view text, uint16_t options) {
    return MessageBoxRect(CentredIn(HostOf(options), 40, 9), text, options);
}

uint16_t MessageBoxFitted(std::string_view text, uint16_t options) {
    int longest = 0, lines = 1;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r') continue;
        std::string_view line = text.substr(start, i - start);
        if (!line.empty() && line[0] == '\x03') line.remove_prefix(1);
        longest = std::max(longest, int(line.size()));
        if (i < text.size()) ++lines;
        start = i + 1;
    }
    TGroup* host = HostOf(options);
    TPoint room = host ? host->Size : TPoint{80, 23};
    // The text sits three columns in and ends two before the frame; four rows are its
    // own in a box of nine.
    int w = std::clamp(longest + 6, 40, std::max(40, room.X));
    // A line wider than the box wraps: the rows it takes then, so that the last line
    // still shows.
    lines = std::max(lines, int(WrapStaticText(text, w - 5, 1 << 16).size()));
    int h = std::clamp(lines + 5, 9, std::max(9, room.Y));
    TRect r(0, 0, w, h);
    r.Move(std::max(0, (room.X - w) / 2), std::max(0, (room.Y - h) / 2));
    return MessageBoxRect(r, text, options);
}

uint16_t MessageBox(std::string_view format, const std::vector<TFormatArg>& params, uint16_t options) {
    return MessageBox(FormatStr(format, params), options);
}

uint16_t InputBoxRect(const TRect& r, std::string_view title, std::string_view label, std::string& s,
                      uint8_t limit) {
    TGroup* desk = TopGroups.DeskTop;
    if (!desk) return cmCancel;
    auto dialog = std::make_unique<TDialog>(r, title);
    TPoint size = dialog->Size;
    int labelWidth = CStrLen(label);
    auto& line = dialog->Insert(std::make_unique<TInputLine>(TRect(4 + labelWidth, 2, size.X - 3, 3), limit));
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + labelWidth, 3), label, &line));
    TRect b(size.X - 24, size.Y - 4, size.X - 14, size.Y - 2);
    dialog->Insert(std::make_unique<TButton>(b, "O~K~", cmOK, bfDefault));
    b.Move(12, 0);
    dialog->Insert(std::make_unique<TButton>(b, "Cancel", cmCancel, bfNormal));
    dialog->SelectNext(false);
    line.SetText(s);
    uint16_t c = desk->ExecView(dialog.get());
    if (c != cmCancel) s = line.Data;
    return c;
}

uint16_t InputBox(std::string_view title, std::string_view label, std::string& s, uint8_t limit) {
    return InputBoxRect(CentredIn(TopGroups.DeskTop, 60, 8), title, label, s, limit);
}
