#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// The fonts' part of the start-up, done beside the rest of it. fontconfig
// reads its configuration and the lists of every font the first time a font
// is wanted, and Qt then makes its own list of them: done on the main thread,
// the first window waited for both. Here a thread of its own reads fontconfig
// and then, once the application object is made, Qt's list, while the
// windows are being made (Qt's font database may be used from any thread; a
// thread that wants a font meanwhile waits for the list). karuteo-snapshot
// begins it before its application object, which is quick to make offscreen;
// the simulator right after its own, as on a display the two slowed each
// other down.
class StartupFonts {
public:
    // Before the application object is made, or right after.
    StartupFonts();
    // Waits for what is still being done: before the application object
    // goes.
    ~StartupFonts();
    StartupFonts(const StartupFonts&) = delete;
    StartupFonts& operator=(const StartupFonts&) = delete;

    // Once the application object is made, before the windows are.
    void ApplicationMade();
    // Before the first font is asked for: waits until fontconfig is read. A
    // font asked for before that would have fontconfig read its
    // configuration a second time, on the asking thread.
    void FontsWanted();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool fontconfigRead_ = false;
    bool applicationMade_ = false;
    bool ending_ = false;
    std::thread worker_;  // last: it starts once the rest is made
};
