/*
 * Keeps the route and section digits entered by list or by keypad, as two separate states that do
 * not feed each other. A selection or an accepted key changes its own state and plays a sound;
 * keypad changes are also pushed to the view if one is set. ReadRouteEntry then picks one of the
 * two by frame, so the caller decides which entry counts.
 */
#include "RouteEntry.h"

#include "OptionsView.h"
#include "SoundPlayer.h"

namespace {

// txtSelectSound slots: 0 is the route-setting sound, 1 the key sound.
constexpr int kRouteSetSound = 0;
constexpr int kKeySound = 1;

int ListItem(int item)
{
    return item >= 0 && item <= 9 ? item : -1;
}

template <size_t N>
QString JoinSelected(const std::array<int, N>& lists)
{
    QString text;
    for (int item : lists) {
        // Gaps close up and zeros stay: selections -1, 0, 5, -1, 2 give "052".
        if (item >= 0)
            text += QChar(u'0' + item);
    }
    return text;
}

}  // namespace

RouteEntry::RouteEntry(SoundPlayer& sound, const OptionsView& options) : sound_(sound), options_(options)
{
}

void RouteEntry::PlayKeySound(int slot)
{
    sound_.PlaySoundFile(options_.SoundFile(slot), QStringLiteral("S1"), 0, 0);
}

void RouteEntry::CommandButton1_Click(int k)
{
    if (k < 0 || k > kSectionKey)
        return;
    PlayKeySound(kKeySound);
    // Keys 10 and 11 choose where the following digits go and empty that display, leaving the
    // other one as it was.
    if (k == kRouteKey) {
        keypadTarget_ = KeypadTarget::Route;
        routeDisplay_.clear();
        if (view_)
            view_->ShowRouteDisplay(routeDisplay_);
        return;
    }
    if (k == kSectionKey) {
        keypadTarget_ = KeypadTarget::Section;
        sectionDisplay_.clear();
        if (view_)
            view_->ShowSectionDisplay(sectionDisplay_);
        return;
    }
    const bool route = keypadTarget_ == KeypadTarget::Route;
    QString& display = route ? routeDisplay_ : sectionDisplay_;
    // Further digits are dropped rather than pushing the earlier ones out.
    if (display.size() >= (route ? kRouteDigits : kSectionDigits))
        return;
    // Only keys 0 to 9 get here, so adding k to '0' gives one digit.
    display += QChar(u'0' + k);
    if (view_) {
        if (route)
            view_->ShowRouteDisplay(display);
        else
            view_->ShowSectionDisplay(display);
    }
}

void RouteEntry::List2_Click(int index, int item)
{
    if (index < 0 || index >= kRouteLists)
        return;
    routeLists_[static_cast<size_t>(index)] = ListItem(item);
    PlayKeySound(kKeySound);
}

void RouteEntry::List3_Click(int index, int item)
{
    if (index < 0 || index >= kSectionLists)
        return;
    sectionLists_[static_cast<size_t>(index)] = ListItem(item);
    PlayKeySound(kRouteSetSound);
}

void RouteEntry::Frame1_DblClick(int i)
{
    if (i != kListFrame && i != kKeypadFrame)
        return;
    entryFrame_ = i;
    // Depends on i alone, not on the current order, so repeating the call or replaying a saved
    // frame gives the same result.
    frontFrame_ = i == kListFrame ? kKeypadFrame : kListFrame;
    if (view_)
        view_->BringFrameToFront(frontFrame_);
}

RouteEntry::Texts RouteEntry::ReadRouteEntry(int source) const
{
    if (source == kListFrame)
        return {JoinSelected(routeLists_), JoinSelected(sectionLists_)};
    if (source == kKeypadFrame)
        return {routeDisplay_, sectionDisplay_};
    return {};
}

int RouteEntry::routeListSelection(int index) const
{
    return index >= 0 && index < kRouteLists ? routeLists_[static_cast<size_t>(index)] : -1;
}

int RouteEntry::sectionListSelection(int index) const
{
    return index >= 0 && index < kSectionLists ? sectionLists_[static_cast<size_t>(index)] : -1;
}
