#include "platform/app/HeadlessMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/core/Cp866.h"
#include "platform/core/KeyNames.h"

bool TakeHeadlessOptions(int& argc, char** argv, THeadlessOptions& o, std::string& error) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless" && i + 1 < argc) {
            int w = 0, h = 0;
            char x = 0;
            std::istringstream s(argv[++i]);
            if (!(s >> w >> x >> h) || x != 'x' || w < 1 || h < 1 || w > 1000 || h > 500) {
                error = "bad screen size \"" + std::string(argv[i]) + "\" (expected WxH, e.g. 80x25)";
                return false;
            }
            o.Enabled = true;
            o.Width = w;
            o.Height = h;
        } else if (a == "--script" && i + 1 < argc) {
            o.Script = argv[++i];
        } else if (a == "--attributes") {
            o.Attributes = true;
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    argv[argc] = nullptr;
    if (!o.Script.empty() && !o.Enabled) {
        error = "--script needs --headless";
        return false;
    }
    return true;
}

bool LoadEventScript(std::istream& in, THeadlessDriver& d, std::string& error) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream s(line.substr(start));
        std::string verb;
        s >> verb;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(n) + ": " + what;
            return false;
        };
        if (verb == "keys") {
            std::string rest;
            std::getline(s, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            d.Keys(Cp866(rest));
        } else if (verb == "paste") {
            std::string rest, text;
            std::getline(s, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            for (size_t i = 0; i < rest.size(); ++i) {
                if (rest[i] == '\\' && i + 1 < rest.size() && std::strchr("nrt\\", rest[i + 1])) {
                    char c = rest[++i];
                    text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : '\\';
                } else {
                    text += rest[i];
                }
            }
            d.Paste(text);
        } else if (verb == "key") {
            std::string name;
            s >> name;
            TKeyCode k = KeyByName(name);
            if (!k) return fail("unknown key \"" + name + "\"");
            uint8_t shift = 0;
            if (name.rfind("Shift+", 0) == 0) shift = kbLeftShift;
            d.Key(k, shift);
        } else if (verb == "click" || verb == "down" || verb == "dblclick" || verb == "up" ||
                   verb == "move" || verb == "wheel") {
            int x, y;
            if (!(s >> x >> y) || x < 0 || y < 0) return fail("expected X Y");
            std::string extra;
            s >> extra;
            uint8_t button = extra == "right" ? mbRightButton : mbLeftButton;
            if (verb == "click") d.Click(x, y, button);
            else if (verb == "dblclick") { d.Click(x, y); d.Click(x, y); }
            else if (verb == "down") d.MouseDown(x, y, button);
            else if (verb == "up") d.MouseUp(x, y);
            else if (verb == "move") d.MouseMove(x, y, extra == "none" ? 0 : button);
            else {
                if (extra != "up" && extra != "down") return fail("wheel needs up or down");
                d.Wheel(x, y, extra == "up" ? mwUp : mwDown);
            }
        } else if (verb == "wait") {
            int ms;
            if (!(s >> ms) || ms < 0 || ms > 3'600'000) return fail("expected milliseconds");
            d.Wait(ms);
        } else if (verb == "resize") {
            int w, h;
            if (!(s >> w >> h) || w < 1 || h < 1 || w > 1000 || h > 500) return fail("expected W H");
            d.Resize(w, h);
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
    }
    return true;
}

void EndWhenPlayed(THeadlessDriver& d, bool attributes) {
    auto print = [&d, attributes] {
        std::string text = d.Text();
        if (attributes) {
            text += "\n";
            for (int y = 0; y < d.Size().Y; ++y) text += d.Attrs(y) + "\n";
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    };
    d.OnExhausted = [print] {
        print();
        std::exit(0);
    };
    // A script that quits the program shows the screen it quit from.
    d.OnClose = print;
}
