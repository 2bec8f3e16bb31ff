#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line of karuteo-snapshot.
struct SnapshotArgs {
    enum class Backlight { Off, On1, On2 };

    QString fareFolder;
    QString route;    // 1 to 5 digits, typed on the keypad as they are
    QString section;  // 0 to 3 digits; empty leaves the section display empty
    int forward = 0;  // データ送り presses after the reset
    int back = 0;     // データ戻し presses after those
    bool lateNight = false;
    Backlight backlight = Backlight::Off;
    int scale = 1;
    QString out;

    static constexpr int kMaxSteps = 1000;
    static constexpr int kMaxScale = 16;

    // `arguments` without the program name. Returns the arguments, or sets
    // `error` to what is wrong with them.
    static std::optional<SnapshotArgs> Parse(const QStringList& arguments, QString* error);
    static QString UsageText();
};
