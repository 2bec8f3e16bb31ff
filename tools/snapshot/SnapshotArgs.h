#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line of karuteo-snapshot.
struct SnapshotArgs {
    enum class Backlight { Off, On1, On2 };

    QString fareFolder;    // empty: the settings file's, or the current folder
    QString settingsFile;  // a settings file (.in4) applied before the reset
    QString plugin;        // a ticket plug-in (.4SP) for the console's preview
    int company = 0;       // entry of the company list, 1 = first; 0 none
    QString route;         // 1 to 5 digits, typed on the keypad as they are
    QString section;       // 0 to 3 digits; empty leaves the section display empty
    int forward = 0;       // データ送り presses after the reset
    int back = 0;          // データ戻し presses after those
    QString trip;          // a trip of the route's timetable, stepped as its run would be
    int at = -1;           // the time of that trip, in seconds of its service day
    int page = 1;          // the page of ticket numbers past 30 to show
    bool lateNight = false;
    Backlight backlight = Backlight::Off;
    int scale = 1;
    QString out;
    QString consoleOut;  // the control panel as well, when given
    QString screenOut;   // both windows on a screen, when given

    // The screen of --screen: the board at its top left and the panel at its
    // bottom right, where the start-up puts them.
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 576;

    static constexpr int kMaxSteps = 1000;
    static constexpr int kMaxScale = 16;
    static constexpr int kMaxCompany = 999;
    static constexpr int kMaxPage = 5;

    // `arguments` without the program name. Returns the arguments, or sets
    // `error` to what is wrong with them.
    static std::optional<SnapshotArgs> Parse(const QStringList& arguments, QString* error);
    static QString UsageText();
};
