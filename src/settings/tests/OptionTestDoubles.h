/*
 * Replaces the options dialog's outside partners with recorders and canned answers, so that a test
 * can drive a real dialog and then compare plain strings. What the dialog pushes to the board
 * lands in RecordingTarget's log, and the FakeConsole inside it writes preview sizes into that
 * same log, which keeps the order across both. FakePickers hands out queued results and notes how
 * each picker was called, so a test fills the queues before the click that uses them. UrlRecorder
 * collects the addresses sent to be opened.
 */
#pragma once

#include "ConsoleChoices.h"
#include "Dlg111.h"
#include "OptionPickers.h"
#include "OptionsTarget.h"

#include <QStringList>
#include <QUrl>

#include <array>
#include <deque>

// The panel's side of the options as plain values; the preview's sizes go
// into the log it is given.
class FakeConsole : public ConsoleChoices {
public:
    // Keeps a reference to the caller's list, so that list must outlive this object.
    explicit FakeConsole(QStringList& log) : log_(log) {}

    QStringList names;
    int chosen = -1;
    // The first button is selected at the start; a test may set all three to false to play a panel
    // with no button selected.
    std::array<bool, 3> backlight{true, false, false};  // frmCtl.Option4(0..2)

    QStringList CompanyNames() const override { return names; }
    int ChosenCompany() const override { return chosen; }
    void SetCompanies(const QStringList& list, int index) override
    {
        names = list;
        chosen = index;
    }
    // The index is used as it comes, so callers must stay within 0 to 2.
    bool BacklightSelected(int index) const override { return backlight[index]; }
    void ResizePreview(int width, int height) override
    {
        log_ << QStringLiteral("preview %1x%2").arg(width).arg(height);
    }

private:
    QStringList& log_;
};

// Records what the options dialog pushes onto the board and the panel, one
// line per call, in order.
class RecordingTarget : public OptionsTarget {
public:
    // Must stand before console: members are built in declaration order, and console is given a
    // reference to this list.
    QStringList log;
    // Mutable so that the const Console() can hand out a pointer through which the panel is
    // changed.
    mutable FakeConsole console{log};
    bool hasConsole = true;  // false: no panel yet

    // Lower-case digits without padding or prefix: 0x0000C000 becomes c000, and expected strings
    // must use that form.
    static QString Hex(quint32 c) { return QString::number(c, 16); }

    void SetTicketLabelVisible(int label, bool visible) override
    {
        // A bool enters the text as a number, so the line ends in 1 or 0.
        log << QStringLiteral("label %1 visible %2").arg(label).arg(visible);
    }
    void SetTicketLabelForeColor(int label, quint32 color) override
    {
        log << QStringLiteral("label %1 color %2").arg(label).arg(Hex(color));
    }
    void ApplyTicketLabelStyle(int style, int zeroPad) override
    {
        log << QStringLiteral("style %1 %2").arg(style).arg(zeroPad);
    }
    void SetDegitColors(int cell, quint32 back, quint32 unlit, quint32 lit) override
    {
        log << QStringLiteral("degit %1 %2 %3 %4").arg(cell).arg(Hex(back), Hex(unlit), Hex(lit));
    }
    void SetTimeDegitColors(int index, quint32 back, quint32 unlit, quint32 lit) override
    {
        log << QStringLiteral("time %1 %2 %3 %4").arg(index).arg(Hex(back), Hex(unlit), Hex(lit));
    }
    void SetChimeiBackColor(quint32 c) override { log << QStringLiteral("chimei back ") + Hex(c); }
    void SetChimeiForeColor(quint32 c) override { log << QStringLiteral("chimei fore ") + Hex(c); }
    void SetChimeiFontMode(int m) override { log << QStringLiteral("chimei font %1").arg(m); }
    void SetChimeiFontBold(bool b) override { log << QStringLiteral("chimei bold %1").arg(b); }
    void SetChimeiTsugiwaMode(int m) override { log << QStringLiteral("tsugiwa mode %1").arg(m); }
    void SetChimeiTsugiwaColor(quint32 c) override { log << QStringLiteral("tsugiwa color ") + Hex(c); }
    void SetChimeiTsugiwaFontMode(int m) override { log << QStringLiteral("tsugiwa font %1").arg(m); }
    void SetChimeiTsugiwaBold(bool b) override { log << QStringLiteral("tsugiwa bold %1").arg(b); }
    void ApplyBacklight(int state) override { log << QStringLiteral("backlight %1").arg(state); }
    ConsoleChoices* Console() const override { return hasConsole ? &console : nullptr; }
};

// Answers the pickers from queues and records how they were called.
class FakePickers : public OptionPickers {
public:
    struct ColorAnswer {
        int result;
        quint32 color;
    };
    struct DateAnswer {
        int result;
        DateRecord date;
    };

    QStringList calls;
    std::deque<QString> folders;
    std::deque<QString> files;
    std::deque<ColorAnswer> colors;
    std::deque<DateAnswer> dates;
    DateRecord lastDateGiven;
    quint8 tableMark = 0;  // written into the custom table's first byte

    QString FolderDlg(QWidget* owner, const QString& prompt) override
    {
        calls << QStringLiteral("folder %1 ").arg(owner != nullptr) + prompt;
        return take(folders);
    }
    int ChooseColor(QWidget* owner, quint32& color, CustomColorTable& table) override
    {
        // Logged before the table is marked, so the entry shows the first byte the caller passed
        // in.
        calls << QStringLiteral("color %1 %2 table %3").arg(owner != nullptr).arg(color, 0, 16).arg(table[0]);
        table[0] = tableMark;
        // An empty queue answers like a cancelled pick: result 0 and colour 0.
        const ColorAnswer a = colors.empty() ? ColorAnswer{0, 0} : colors.front();
        if (!colors.empty())
            colors.pop_front();
        // The picker may leave a value behind even when cancelled.
        color = a.color;
        return a.result;
    }
    QString FileDlg(QWidget* owner, const QString& filter, const QString& title) override
    {
        // The filter's parts are divided by null characters; shown as bars they can be read and
        // compared.
        QString shown = filter;
        shown.replace(QChar(0), QLatin1Char('|'));
        calls << QStringLiteral("file %1 ").arg(owner != nullptr) + title + QLatin1Char(' ') + shown;
        return take(files);
    }
    int DateDlg(QWidget* owner, DateRecord& date) override
    {
        calls << QStringLiteral("date %1").arg(owner != nullptr);
        // Noted before the answer overwrites it, so a test can see which date the picker opened
        // on.
        lastDateGiven = date;
        if (dates.empty())
            return 0;
        const DateAnswer a = dates.front();
        dates.pop_front();
        // Unlike ChooseColor, a cancelled pick leaves the caller's value untouched.
        if (a.result != 0)
            date = a.date;
        return a.result;
    }

private:
    // Removes and returns the front answer. An empty queue gives a null string, which the tests
    // also queue to play a cancelled pick.
    static QString take(std::deque<QString>& queue)
    {
        if (queue.empty())
            return QString();
        QString s = queue.front();
        queue.pop_front();
        return s;
    }
};

// Stands in for the desktop when a folder is opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Found by its name through QDesktopServices::setUrlHandler, so it must remain a slot that
    // takes a QUrl.
    void open(const QUrl& url) { opened << url; }
};
