/*
 * Passes each clock service straight on to Qt, with one instance shared by its callers.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void SystemClock::ProcessEvents()
{
    QCoreApplication::processEvents();
}

void SystemClock::Sleep(int ms)
{
    // Catches negative waits too, which the cast to unsigned long below would turn into enormous
    // ones.
    if (ms <= 0) {
        QThread::yieldCurrentThread();
        return;
    }
    QThread::msleep(static_cast<unsigned long>(ms));
}

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::MonotonicMs() const
{
    // Started by the first call, so readings count from then.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

SystemClock& SystemClock::Instance()
{
    static SystemClock clock;
    return clock;
}
