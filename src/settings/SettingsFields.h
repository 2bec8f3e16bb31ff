#pragma once

#include "Settings.h"

#include <QStringView>

#include <concepts>
#include <type_traits>

// Each block's fields, once, in the order the settings file holds them, each
// with its name and, for an option, the options dialog's control that holds
// it. The reader, the writer, the check of the texts, the options store and
// the dialog all walk these lists, so they cannot drift apart. A visitor has
// one member per kind of field, each taking the field and its description:
//
//   int16(qint16&, const Field&)   int32(qint32&, const Field&)
//   color(quint32&, const Field&)  option(bool&, const Field&)
//   text(QString&, const Field&)   raw(CustomColorTable&, const Field&)
//
// taking const references where it only reads. A block is passed const to a
// visitor that only reads. Option buttons come in groups (OneOf).
namespace SettingsFields {

template <typename B, typename T>
concept BlockOf = std::same_as<std::remove_const_t<B>, T>;

// The options dialog's control that holds a field, by its object name: a
// check box takes a 0/1 field, a list a position in it or -1, a colour
// button a colour, an option button a bool, a text box or a label a text.
struct Control {
    enum class Kind { None, CheckBox, List, ColorButton, OptionButton, TextBox, Label };

    Kind kind = Kind::None;
    const char* name = nullptr;
    int items = 0;  // a list's length
};

constexpr Control Check(const char* name)
{
    return {Control::Kind::CheckBox, name};
}
constexpr Control List(const char* name, int items)
{
    return {Control::Kind::List, name, items};
}
constexpr Control Color(const char* name)
{
    return {Control::Kind::ColorButton, name};
}
constexpr Control Option(const char* name)
{
    return {Control::Kind::OptionButton, name};
}
constexpr Control Text(const char* name)
{
    return {Control::Kind::TextBox, name};
}
constexpr Control Caption(const char* name)
{
    return {Control::Kind::Label, name};
}

struct Field {
    const char16_t* name = u"";  // the member's name, for the tests' messages
    Control control = {};        // none outside the option blocks
    // A text's name in the user's messages.
    const char16_t* caption = u"";
};

// The fare data's columns, which the column lists offer.
inline constexpr int kFareColumns = 150;

// One option button of a group and its description.
template <typename Bool>
struct ChoiceOf {
    Bool& value;
    Field field;
};

template <typename Bool>
ChoiceOf<Bool> Choice(Bool& value, Field field)
{
    return {value, field};
}

// Option buttons of one group, of which one is selected. A visitor that
// cares about the group has oneOf(ChoiceOf<bool>...); any other takes them
// one by one through option().
template <typename V, typename... C>
void OneOf(V& v, C... choices)
{
    if constexpr (requires { v.oneOf(choices...); })
        v.oneOf(choices...);
    else
        (v.option(choices.value, choices.field), ...);
}

template <typename V, BlockOf<FolderSettings> B>
void Fields(V& v, B& b)
{
    v.text(b.fareFolder, {u"fareFolder", Text("Text2_0"), u"運賃データのフォルダー"});
    v.text(b.announceFolder, {u"announceFolder", Text("Text2_1"), u"放送用データのフォルダー"});
}

template <typename V, BlockOf<BoardPanelSettings> B>
void Fields(V& v, B& b)
{
    v.int16(b.showTicketLabels, {u"showTicketLabels", Check("Check1")});
    v.color(b.labelColorOff, {u"labelColorOff", Color("Command5_0")});
    v.color(b.labelColorOn1, {u"labelColorOn1", Color("Command5_1")});
    v.color(b.labelColorOn2, {u"labelColorOn2", Color("Command5_2")});
    v.int16(b.labelStyle, {u"labelStyle", List("Combo2", 12)});
    v.int16(b.labelZeroPad, {u"labelZeroPad", Check("Check2")});
    OneOf(v, Choice(b.panelAuto, {u"panelAuto", Option("Option3_0")}),
          Choice(b.panelPerState, {u"panelPerState", Option("Option3_1")}));
    OneOf(v, Choice(b.offBuiltIn, {u"offBuiltIn", Option("Option3_7")}),
          Choice(b.offUser, {u"offUser", Option("Option3_6")}));
    OneOf(v, Choice(b.on1BuiltIn, {u"on1BuiltIn", Option("Option3_3")}),
          Choice(b.on1User, {u"on1User", Option("Option3_2")}));
    OneOf(v, Choice(b.on2BuiltIn, {u"on2BuiltIn", Option("Option3_4")}),
          Choice(b.on2User, {u"on2User", Option("Option3_5")}));
    v.text(b.offPanelFile, {u"offPanelFile", Text("txtSelectPanel_0"), u"バックライトOFF時の画像"});
    v.text(b.on1PanelFile, {u"on1PanelFile", Text("txtSelectPanel_1"), u"ON1の画像"});
    v.text(b.on2PanelFile, {u"on2PanelFile", Text("txtSelectPanel_2"), u"ON2の画像"});
}

template <typename V, BlockOf<DigitSettings> B>
void Fields(V& v, B& b)
{
    v.color(b.digitBackColor, {u"digitBackColor", Color("Command8_0")});
    v.color(b.digitUnlitColor, {u"digitUnlitColor", Color("Command8_1")});
    v.color(b.digitLitColor, {u"digitLitColor", Color("Command8_2")});
    v.int16(b.showStopOrder, {u"showStopOrder", Check("Check3_0")});
    v.int16(b.stopOrderCell, {u"stopOrderCell", List("Combo4_0", kCellCount)});
    v.int16(b.stopOrderFromZero, {u"stopOrderFromZero", Check("Check3_4")});
    v.int16(b.showTicketNumber, {u"showTicketNumber", Check("Check3_1")});
    v.int16(b.ticketNumberCell, {u"ticketNumberCell", List("Combo4_1", kCellCount)});
    v.int16(b.showRouteNumber, {u"showRouteNumber", Check("Check3_2")});
    v.int16(b.routeNumberCell, {u"routeNumberCell", List("Combo4_2", kCellCount)});
    v.int16(b.showDataColumn, {u"showDataColumn", Check("Check3_3")});
    v.int16(b.dataColumn, {u"dataColumn", List("Combo4_4", kFareColumns)});
    v.int16(b.dataColumnCell, {u"dataColumnCell", List("Combo4_3", kCellCount)});
}

template <typename V, BlockOf<StopNameSettings> B>
void Fields(V& v, B& b)
{
    v.color(b.stopBackColor, {u"stopBackColor", Color("Command9_0")});
    v.color(b.stopForeColor, {u"stopForeColor", Color("Command9_1")});
    v.int16(b.stopFontMode, {u"stopFontMode", List("Combo3", 5)});
    v.int16(b.stopFontBold, {u"stopFontBold", Check("Check4")});
    v.int16(b.tsugiwaMode, {u"tsugiwaMode", List("Combo6", 3)});
    v.color(b.tsugiwaColor, {u"tsugiwaColor", Color("Command9_2")});
    v.int16(b.tsugiwaFontMode, {u"tsugiwaFontMode", List("Combo5", 4)});
    v.int16(b.tsugiwaBold, {u"tsugiwaBold", Check("Check5")});
}

template <typename V, BlockOf<SoundSettings> B>
void Fields(V& v, B& b)
{
    v.text(b.routeSetSound, {u"routeSetSound", Text("txtSelectSound_0"), u"系統設定時のサウンド"});
    v.text(b.resetSound, {u"resetSound", Text("txtSelectSound_1"), u"リセット時のサウンド"});
    OneOf(v, Choice(b.stepAlways, {u"stepAlways", Option("Option2_0")}),
          Choice(b.stepByColumn, {u"stepByColumn", Option("Option2_1")}));
    OneOf(v, Choice(b.stepWait, {u"stepWait", Option("Option6_0")}),
          Choice(b.stepNoWait, {u"stepNoWait", Option("Option6_1")}));
    v.text(b.stepSound, {u"stepSound", Text("txtSelectSound_7"), u"送り・戻し時のサウンド"});
    v.int16(b.stepColumn, {u"stepColumn", List("Combo1", kFareColumns)});
    v.text(b.stepSound1, {u"stepSound1", Text("txtSelectSound_8"), u"送り・戻し時のサウンド（「1」の場合）"});
    v.text(b.stepSound2, {u"stepSound2", Text("txtSelectSound_9"), u"送り・戻し時のサウンド（「2」の場合）"});
    v.text(b.stepSound3, {u"stepSound3", Text("txtSelectSound_10"), u"送り・戻し時のサウンド（「3」の場合）"});
    OneOf(v, Choice(b.preAlways, {u"preAlways", Option("Option2_2")}),
          Choice(b.preByFlag, {u"preByFlag", Option("Option2_3")}));
    OneOf(v, Choice(b.preWait, {u"preWait", Option("Option7_0")}),
          Choice(b.preNoWait, {u"preNoWait", Option("Option7_1")}));
    v.text(b.preSound, {u"preSound", Text("txtSelectSound_3"), u"放送前のサウンド"});
    v.text(b.preSound1, {u"preSound1", Text("txtSelectSound_4"), u"放送前のサウンド（「1」の場合）"});
    v.text(b.preSound2, {u"preSound2", Text("txtSelectSound_5"), u"放送前のサウンド（「2」の場合）"});
    v.text(b.preSound3, {u"preSound3", Text("txtSelectSound_6"), u"放送前のサウンド（「3」の場合）"});
}

template <typename V, BlockOf<PreviewSettings> B>
void Fields(V& v, B& b)
{
    v.int16(b.usePreview, {u"usePreview", Check("chkUseSeiriPrev")});
    v.text(b.pluginPath, {u"pluginPath", Text("txtSeiriPlgDir"), u"整理券プラグイン"});
    OneOf(v, Choice(b.dateEachPrint, {u"dateEachPrint", Option("Option4_0")}),
          Choice(b.dateAtRouteSet, {u"dateAtRouteSet", Option("Option4_1")}),
          Choice(b.dateFixed, {u"dateFixed", Option("Option4_2")}));
    v.text(b.fixedDate, {u"fixedDate", Caption("Label10"), u"固定の日付"});
}

template <typename V, BlockOf<ControlPanelState> B>
void Fields(V& v, B& b)
{
    v.int16(b.entryFrame, {u"entryFrame"});
    v.int32(b.scrollSpeed, {u"scrollSpeed"});
    v.int32(b.scrollStartWait, {u"scrollStartWait"});
    v.int16(b.lateNightFare, {u"lateNightFare"});
    v.int16(b.previewOpen, {u"previewOpen"});
    v.int32(b.panelLeft, {u"panelLeft"});
    v.int32(b.panelTop, {u"panelTop"});
}

template <typename V, BlockOf<BoardPosition> B>
void Fields(V& v, B& b)
{
    v.int32(b.boardLeft, {u"boardLeft"});
    v.int32(b.boardTop, {u"boardTop"});
}

template <typename V, BlockOf<CustomColorTable> B>
void Fields(V& v, B& b)
{
    v.raw(b, {u"customColors"});
}

// The cell count block.
template <typename V, BlockOf<qint16> B>
void Fields(V& v, B& count)
{
    v.int16(count, {u"cellCount"});
}

template <typename V, BlockOf<std::array<CellFormat, kCellCount>> B>
void Fields(V& v, B& cells)
{
    for (auto& c : cells) {
        v.int16(c.Shift, {u"Shift"});
        v.int16(c.ZeroMode, {u"ZeroMode"});
        v.int16(c.FillZero, {u"FillZero"});
    }
}

// Calls `f(block, fields)` for the eleven blocks in file order; `fields` is
// the member of `s` that holds the block.
template <typename S, typename F>
requires BlockOf<S, Settings>
void ForEachBlock(S& s, F&& f)
{
    f(SettingsBlock::Folders, s.folders);
    f(SettingsBlock::BoardPanel, s.boardPanel);
    f(SettingsBlock::Digits, s.digits);
    f(SettingsBlock::StopName, s.stopName);
    f(SettingsBlock::Sound, s.sound);
    f(SettingsBlock::Preview, s.preview);
    f(SettingsBlock::ControlPanel, s.controlPanel);
    f(SettingsBlock::BoardPosition, s.boardPosition);
    f(SettingsBlock::CustomColors, s.customColors);
    f(SettingsBlock::CellCount, s.cellCount);
    f(SettingsBlock::Cells, s.cells);
}

}  // namespace SettingsFields
