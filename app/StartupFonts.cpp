/*
 * A worker thread reads fontconfig, reports it through changed_, and then waits for the
 * application object before it fills Qt's font list. The three flags are written and read under
 * mutex_.
 */
#include "StartupFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

StartupFonts::StartupFonts() : worker_([this] { Run(); })
{
}

StartupFonts::~StartupFonts()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void StartupFonts::ApplicationMade()
{
    {
        const std::lock_guard lock(mutex_);
        applicationMade_ = true;
    }
    changed_.notify_all();
}

void StartupFonts::FontsWanted()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return fontconfigRead_; });
}

void StartupFonts::Run()
{
    FcInit();
    {
        std::unique_lock lock(mutex_);
        fontconfigRead_ = true;
        changed_.notify_all();
        // ending_ also ends the wait, so the destructor's join returns even if ApplicationMade was
        // not called.
        changed_.wait(lock, [this] { return applicationMade_ || ending_; });
        if (!applicationMade_)
            return;
    }
    QFontDatabase::families();
}
