#pragma once

#include "FareCells.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The settings file's eleven blocks. Each field keeps the convention of the
// control or property it mirrors: option buttons as bool (the file's -1/0),
// check boxes 0/1, list positions 0-based with -1 for no selection, colours
// 0x00BBGGRR. Values are kept exactly as read; the controls and the cells'
// setters apply their own rules when the values are restored.

struct FolderSettings {
    QString fareFolder;      // Text2(0)
    QString announceFolder;  // Text2(1)

    bool operator==(const FolderSettings&) const = default;
};

struct BoardPanelSettings {
    qint16 showTicketLabels = 1;         // Check1
    quint32 labelColorOff = 0x00FFFFFF;  // Command5(0)
    quint32 labelColorOn1 = 0x00C0FFC0;  // Command5(1)
    quint32 labelColorOn2 = 0x00C0FFC0;  // Command5(2)
    qint16 labelStyle = 0;               // Combo2
    qint16 labelZeroPad = 0;             // Check2
    bool panelAuto = true;               // Option3(0)
    bool panelPerState = false;          // Option3(1)
    bool offBuiltIn = true;              // Option3(7)
    bool offUser = false;                // Option3(6)
    bool on1BuiltIn = true;              // Option3(3)
    bool on1User = false;                // Option3(2)
    bool on2BuiltIn = true;              // Option3(4)
    bool on2User = false;                // Option3(5)
    QString offPanelFile;                // txtSelectPanel(0)
    QString on1PanelFile;                // txtSelectPanel(1)
    QString on2PanelFile;                // txtSelectPanel(2)

    bool operator==(const BoardPanelSettings&) const = default;
};

struct DigitSettings {
    quint32 digitBackColor = 0x00808080;   // Command8(0)
    quint32 digitUnlitColor = 0x00969696;  // Command8(1)
    quint32 digitLitColor = 0x0072D2F8;    // Command8(2)
    qint16 showStopOrder = 0;              // Check3(0)
    qint16 stopOrderCell = 0;              // Combo4(0)
    qint16 stopOrderFromZero = 0;          // Check3(4)
    qint16 showTicketNumber = 0;           // Check3(1)
    qint16 ticketNumberCell = 0;           // Combo4(1)
    qint16 showRouteNumber = 0;            // Check3(2)
    qint16 routeNumberCell = 0;            // Combo4(2)
    qint16 showDataColumn = 0;             // Check3(3)
    qint16 dataColumn = 0;                 // Combo4(4); stored before its cell
    qint16 dataColumnCell = 0;             // Combo4(3)

    bool operator==(const DigitSettings&) const = default;
};

struct StopNameSettings {
    quint32 stopBackColor = 0x00808080;  // Command9(0)
    quint32 stopForeColor = 0x0000FFFF;  // Command9(1)
    qint16 stopFontMode = -1;            // Combo3
    qint16 stopFontBold = 0;             // Check4
    qint16 tsugiwaMode = -1;             // Combo6
    quint32 tsugiwaColor = 0x0000FFFF;   // Command9(2)
    qint16 tsugiwaFontMode = -1;         // Combo5
    qint16 tsugiwaBold = 0;              // Check5

    bool operator==(const StopNameSettings&) const = default;
};

struct SoundSettings {
    QString routeSetSound;      // txtSelectSound(0)
    QString resetSound;         // txtSelectSound(1)
    bool stepAlways = true;     // Option2(0)
    bool stepByColumn = false;  // Option2(1)
    bool stepWait = false;      // Option6(0)
    bool stepNoWait = true;     // Option6(1)
    QString stepSound;          // txtSelectSound(7)
    qint16 stepColumn = 0;      // Combo1
    QString stepSound1;         // txtSelectSound(8)
    QString stepSound2;         // txtSelectSound(9)
    QString stepSound3;         // txtSelectSound(10)
    bool preAlways = true;      // Option2(2)
    bool preByFlag = false;     // Option2(3)
    bool preWait = true;        // Option7(0)
    bool preNoWait = false;     // Option7(1)
    QString preSound;           // txtSelectSound(3)
    QString preSound1;          // txtSelectSound(4)
    QString preSound2;          // txtSelectSound(5)
    QString preSound3;          // txtSelectSound(6)

    bool operator==(const SoundSettings&) const = default;
};

struct PreviewSettings {
    qint16 usePreview = 0;        // chkUseSeiriPrev
    QString pluginPath;           // txtSeiriPlgDir
    bool dateEachPrint = true;    // Option4(0)
    bool dateAtRouteSet = false;  // Option4(1)
    bool dateFixed = false;       // Option4(2)
    // Label10, yyyy/mm/dd. Empty here: the program puts in the day it starts
    // (a dialog made on its own, the date its label shows), and that is the
    // default in force.
    QString fixedDate;

    bool operator==(const PreviewSettings&) const = default;
};

struct ControlPanelState {
    qint16 entryFrame = 0;
    qint32 scrollSpeed = 1;      // HScroll1(0)
    qint32 scrollStartWait = 0;  // HScroll1(1)
    qint16 lateNightFare = 0;    // Check2 of the panel
    qint16 previewOpen = 0;      // Check4 of the panel
    // Twips. The real default is the bottom-right corner of the screen,
    // which the board's start-up works out; the model cannot know it.
    qint32 panelLeft = 0;
    qint32 panelTop = 0;

    bool operator==(const ControlPanelState&) const = default;
};

struct BoardPosition {
    qint32 boardLeft = 0;  // twips
    qint32 boardTop = 0;

    bool operator==(const BoardPosition&) const = default;
};

struct CellFormat {
    qint16 Shift = 0;
    qint16 ZeroMode = 0;
    qint16 FillZero = 0;

    bool operator==(const CellFormat&) const = default;
};

// The colour picker's table of custom colours, kept opaque.
using CustomColorTable = std::array<quint8, 68>;

struct Settings {
    FolderSettings folders;
    BoardPanelSettings boardPanel;
    DigitSettings digits;
    StopNameSettings stopName;
    SoundSettings sound;
    PreviewSettings preview;
    ControlPanelState controlPanel;
    BoardPosition boardPosition;
    CustomColorTable customColors{};
    qint16 cellCount = kCellCount;               // read and ignored; always written as 30
    std::array<CellFormat, kCellCount> cells{};  // Degit(1)..Degit(30)

    bool operator==(const Settings&) const = default;
};

// The blocks in file order; a reader reports how many of them it read whole.
enum class SettingsBlock {
    Folders = 1,
    BoardPanel,
    Digits,
    StopName,
    Sound,
    Preview,
    ControlPanel,
    BoardPosition,
    CustomColors,
    CellCount,
    Cells,
};

inline constexpr int kSettingsBlockCount = 11;
