#pragma once
// Runs a program on a virtual screen on a thread of its own, so that a test can
// type, click, wait for the program to settle and look at the screen and the
// objects in between. The program is built on its thread and stopped when the
// runner goes.
#include <functional>
#include <memory>
#include <thread>

#include "platform/app/Program.h"
#include "platform/screen/HeadlessDriver.h"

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
        Start([=](TDriver& d) { return std::unique_ptr<TProgram>(new T(d, args...)); });
        return static_cast<T*>(Program.get());
    }

    // Runs fn on the program thread inside the loop that is running, then settles.
    void Do(std::function<void()> fn) {
        Driver.Call(std::move(fn));
        Settle();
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
    std::thread Thread;
    bool Abandoned = false;
};
