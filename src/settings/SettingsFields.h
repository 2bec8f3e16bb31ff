#pragma once

#include "Settings.h"

#include <QStringView>

#include <concepts>
#include <type_traits>

// Each block's fields, once, in the order the settings file holds them. The
// reader, the writer and the check of the texts all walk these lists, so
// they cannot drift apart. A visitor has one member per kind of field:
//
//   int16(qint16&)  int32(qint32&)  color(quint32&)  option(bool&)
//   text(QString&, QStringView caption)  raw(CustomColorTable&)
//
// taking const references where it only reads; the caption names a text in
// messages. A block is passed const to a visitor that only reads. Option
// buttons come in groups (OneOf).
namespace SettingsFields {

template <typename B, typename T>
concept BlockOf = std::same_as<std::remove_const_t<B>, T>;

// Option buttons of one group, of which one is selected. A visitor that
// cares about the group has oneOf(bool&...); any other takes them one by
// one through option().
template <typename V, typename... O>
void OneOf(V& v, O&... options)
{
    if constexpr (requires { v.oneOf(options...); })
        v.oneOf(options...);
    else
        (v.option(options), ...);
}

template <typename V, BlockOf<FolderSettings> B>
void Fields(V& v, B& b)
{
    v.text(b.fareFolder, u"運賃データのフォルダー");
    v.text(b.announceFolder, u"放送用データのフォルダー");
}

template <typename V, BlockOf<BoardPanelSettings> B>
void Fields(V& v, B& b)
{
    v.int16(b.showTicketLabels);
    v.color(b.labelColorOff);
    v.color(b.labelColorOn1);
    v.color(b.labelColorOn2);
    v.int16(b.labelStyle);
    v.int16(b.labelZeroPad);
    OneOf(v, b.panelAuto, b.panelPerState);
    OneOf(v, b.offBuiltIn, b.offUser);
    OneOf(v, b.on1BuiltIn, b.on1User);
    OneOf(v, b.on2BuiltIn, b.on2User);
    v.text(b.offPanelFile, u"バックライトOFF時の画像");
    v.text(b.on1PanelFile, u"ON1の画像");
    v.text(b.on2PanelFile, u"ON2の画像");
}

template <typename V, BlockOf<DigitSettings> B>
void Fields(V& v, B& b)
{
    v.color(b.digitBackColor);
    v.color(b.digitUnlitColor);
    v.color(b.digitLitColor);
    v.int16(b.showStopOrder);
    v.int16(b.stopOrderCell);
    v.int16(b.stopOrderFromZero);
    v.int16(b.showTicketNumber);
    v.int16(b.ticketNumberCell);
    v.int16(b.showRouteNumber);
    v.int16(b.routeNumberCell);
    v.int16(b.showDataColumn);
    v.int16(b.dataColumn);
    v.int16(b.dataColumnCell);
}

template <typename V, BlockOf<StopNameSettings> B>
void Fields(V& v, B& b)
{
    v.color(b.stopBackColor);
    v.color(b.stopForeColor);
    v.int16(b.stopFontMode);
    v.int16(b.stopFontBold);
    v.int16(b.tsugiwaMode);
    v.color(b.tsugiwaColor);
    v.int16(b.tsugiwaFontMode);
    v.int16(b.tsugiwaBold);
}

template <typename V, BlockOf<SoundSettings> B>
void Fields(V& v, B& b)
{
    v.text(b.routeSetSound, u"系統設定時のサウンド");
    v.text(b.resetSound, u"リセット時のサウンド");
    OneOf(v, b.stepAlways, b.stepByColumn);
    OneOf(v, b.stepWait, b.stepNoWait);
    v.text(b.stepSound, u"送り・戻し時のサウンド");
    v.int16(b.stepColumn);
    v.text(b.stepSound1, u"送り・戻し時のサウンド（「1」の場合）");
    v.text(b.stepSound2, u"送り・戻し時のサウンド（「2」の場合）");
    v.text(b.stepSound3, u"送り・戻し時のサウンド（「3」の場合）");
    OneOf(v, b.preAlways, b.preByFlag);
    OneOf(v, b.preWait, b.preNoWait);
    v.text(b.preSound, u"放送前のサウンド");
    v.text(b.preSound1, u"放送前のサウンド（「1」の場合）");
    v.text(b.preSound2, u"放送前のサウンド（「2」の場合）");
    v.text(b.preSound3, u"放送前のサウンド（「3」の場合）");
}

template <typename V, BlockOf<PreviewSettings> B>
void Fields(V& v, B& b)
{
    v.int16(b.usePreview);
    v.text(b.pluginPath, u"整理券プラグイン");
    OneOf(v, b.dateEachPrint, b.dateAtRouteSet, b.dateFixed);
    v.text(b.fixedDate, u"固定の日付");
}

template <typename V, BlockOf<ControlPanelState> B>
void Fields(V& v, B& b)
{
    v.int16(b.entryFrame);
    v.int32(b.scrollSpeed);
    v.int32(b.scrollStartWait);
    v.int16(b.lateNightFare);
    v.int16(b.previewOpen);
    v.int32(b.panelLeft);
    v.int32(b.panelTop);
}

template <typename V, BlockOf<BoardPosition> B>
void Fields(V& v, B& b)
{
    v.int32(b.boardLeft);
    v.int32(b.boardTop);
}

template <typename V, BlockOf<CustomColorTable> B>
void Fields(V& v, B& b)
{
    v.raw(b);
}

// The cell count block.
template <typename V, BlockOf<qint16> B>
void Fields(V& v, B& count)
{
    v.int16(count);
}

template <typename V, BlockOf<std::array<CellFormat, kCellCount>> B>
void Fields(V& v, B& cells)
{
    for (auto& c : cells) {
        v.int16(c.Shift);
        v.int16(c.ZeroMode);
        v.int16(c.FillZero);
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
