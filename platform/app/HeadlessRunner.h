#pragma once
// Runs a program on a virtual screen on a thread of its own, so that a test can
// type, click, wait for the program to settle and look at the screen and the
// objects in between. The program is built on its thread and stopped when the
// runner goes.
#include <functional>
#include <memory>
#include <thread>

#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/screen/HeadlessDriver.h"

// A program of type T with its screen built (desktop, status line, menu bar), for a
// make function of THeadlessRunner::Start that fills the desktop.
template <class T = TProgram, class... A>
std::unique_ptr<T> MakeProgram(TDriver& driver, A&&... args) {
    auto p = std::make_unique<T>(driver, std::forward<A>(args)...);
    p->InitScreen();
    return p;
}

class THeadlessRunner {
public:
    explicit THeadlessRunner(int width = 80, int height = 25) : Driver(width, height) {}
    ~THeadlessRunner() { Shutdown(); }

    // Builds the program with make on the program thread, runs it, and returns once
    // it waits for input. The result of Run is kept in Result.
    void Start(std::function<std::unique_ptr<TProgram>(TDriver&)> make) {
        Thread = std::thread([this, make] {
            try {
                Program = make(Driver);
                Program->Run();
                Result = Program->EndState;
            } catch (const THeadlessStop&) {
                // Stopped in the middle of its loops: its views may still be in the
                // middle of a modal run, so it is left as it is.
                Abandoned = true;
            }
            Driver.MarkEnded();
        });
        Driver.WaitIdle();
    }
    template <class T, class... A>
    T* StartApp(A... args) {
        Start([=](TDriver& d) -> std::unique_ptr<TProgram> { return std::make_unique<T>(d, args...); });
        return static_cast<T*>(Program.get());
    }

    // Runs fn on the program thread inside the loop that is running, then settles.
    void Do(std::function<void()> fn) {
        Driver.Call(std::move(fn));
        Settle();
    }

    // Presses the button with this title ("~O~k") in the view in front (the modal one,
    // else the program), as a click would; false when there is none.
    bool Press(std::string_view title) {
        bool found = false;
        Do([&] {
            if (auto* b = Find<TButton>([&](TButton* v) { return v->Title == title; })) {
                found = true;
                b->Press();
            }
        });
        return found;
    }
    // Focuses the view that the label with this text ("~N~ame") names.
    bool FocusLabelled(std::string_view text) {
        bool found = false;
        Do([&] {
            if (auto* l = Find<TLabel>([&](TLabel* v) { return v->Text == text && v->Link; })) {
                found = true;
                l->Link->Focus();
            }
        });
        return found;
    }

    // Waits until the program has handled everything queued.
    void Settle() { Driver.WaitIdle(); }
    bool Ended() const { return Driver.Ended(); }

    void Shutdown() {
        if (!Thread.joinable()) return;
        // A program at its top loop quits the usual way, so that it is destroyed whole;
        // one inside a modal run is stopped where it is.
        if (!Driver.Ended() && Program && TView::TheTopView == nullptr) {
            Driver.Push(TEvent::Command(evCommand, cmQuit));
            Driver.WaitIdle();
        }
        Driver.Stop();
        Thread.join();
        if (Abandoned) Program.release();
        Program.reset();
    }

    THeadlessDriver Driver;
    std::unique_ptr<TProgram> Program;
    uint16_t Result = 0;

private:
    // The first view of type T, depth first through the view in front, that matches.
    template <class T, class Test>
    static T* Find(Test test) {
        TView* root = TView::TheTopView ? TView::TheTopView : static_cast<TView*>(Application);
        return FindIn<T>(root, test);
    }
    template <class T, class Test>
    static T* FindIn(TView* v, Test& test) {
        if (auto* t = dynamic_cast<T*>(v); t && test(t)) return t;
        if (auto* g = dynamic_cast<TGroup*>(v))
            for (int i = 0; i < g->Count(); ++i)
                if (T* t = FindIn<T>(g->At(i), test)) return t;
        return nullptr;
    }

    std::thread Thread;
    bool Abandoned = false;
};
