#pragma once

#include <QApplication>

#include <functional>

// The program's application object, which also notes when a window it is
// told to watch has handled its first paint event. A paint event is only
// seen to be handled once notify() returns from it, which an event filter
// cannot see; hence the override.
class FirstPaintApplication final : public QApplication {
public:
    // Which object's first paint counts; it need not exist yet.
    using Target = std::function<bool(QObject*)>;

    FirstPaintApplication(int& argc, char** argv, Target target);

    bool notify(QObject* receiver, QEvent* event) override;

    bool painted() const { return paintNs_ != 0; }
    // CLOCK_MONOTONIC when the first paint event of the target had been
    // handled; 0 before.
    qint64 paintNs() const { return paintNs_; }

    // Called once, right after the reading is taken.
    std::function<void()> onFirstPaint;

private:
    Target target_;
    qint64 paintNs_ = 0;
};
