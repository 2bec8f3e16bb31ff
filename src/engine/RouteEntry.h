#pragma once

#include <QString>

#include <array>

class OptionsView;
class SoundPlayer;

// What the control panel shows of the entry state: the keypad's display and
// which of the two stacked entry frames is in front. RouteEntry calls it
// after every change, so the panel never has to poll.
class RouteEntryView {
public:
    virtual ~RouteEntryView() = default;

    virtual void ShowRouteDisplay(const QString& digits) = 0;    // Label2(0)
    virtual void ShowSectionDisplay(const QString& digits) = 0;  // Label2(2)
    // Frame1(frame) is raised above the other frame.
    virtual void BringFrameToFront(int frame) = 0;
};

// The route (系統) and section (区間) entry of the control panel: the list
// frame Frame1(0) with the digit lists List2(0..4) and List3(0..2), and the
// keypad frame Frame1(1) with the keys CommandButton1(0..11) and the display
// Label2(0) "-" Label2(2). Both frames lie on top of each other.
class RouteEntry {
public:
    enum class KeypadTarget { Route, Section };

    static constexpr int kListFrame = 0;
    static constexpr int kKeypadFrame = 1;
    static constexpr int kRouteLists = 5;
    static constexpr int kSectionLists = 3;
    static constexpr int kRouteDigits = 5;
    static constexpr int kSectionDigits = 3;
    static constexpr int kRouteKey = 10;
    static constexpr int kSectionKey = 11;

    // Sounds are read from the options at each press, never cached.
    RouteEntry(SoundPlayer& sound, const OptionsView& options);

    // May be null; not owned.
    void SetView(RouteEntryView* view) { view_ = view; }

    // CommandButton1(k), k 0..11: digits 0..9, 10 "系統", 11 "区間". Every
    // key plays its sound first, also one that the full display ignores.
    void CommandButton1_Click(int k);
    // The list's selection has become `item` (0..9; anything else is no
    // selection). Route lists and section lists play different sounds.
    void List2_Click(int index, int item);
    void List3_Click(int index, int item);
    // Sends Frame1(i) behind the other frame. The settings restore replays
    // the saved entryFrame through this same call.
    void Frame1_DblClick(int i);

    struct Texts {
        QString routeText;
        QString sectionText;
    };
    // What the reset button of Frame1(source) reads: the lists' selected
    // digits joined (unselected lists add nothing) or the keypad's display.
    // Any other source reads two empty texts.
    Texts ReadRouteEntry(int source) const;

    KeypadTarget keypadTarget() const { return keypadTarget_; }
    // The frame last double-clicked, which is the one now behind.
    int entryFrame() const { return entryFrame_; }
    int frontFrame() const { return frontFrame_; }
    const QString& routeDisplay() const { return routeDisplay_; }
    const QString& sectionDisplay() const { return sectionDisplay_; }
    // -1 when nothing is selected.
    int routeListSelection(int index) const;
    int sectionListSelection(int index) const;

private:
    void PlayKeySound(int slot);

    SoundPlayer& sound_;
    const OptionsView& options_;
    RouteEntryView* view_ = nullptr;

    KeypadTarget keypadTarget_ = KeypadTarget::Section;
    int entryFrame_ = kListFrame;
    int frontFrame_ = kListFrame;
    QString routeDisplay_;
    QString sectionDisplay_;
    std::array<int, kRouteLists> routeLists_{-1, -1, -1, -1, -1};
    std::array<int, kSectionLists> sectionLists_{-1, -1, -1};
};
