#include "SettingsFile.h"

#include "Cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <array>
#include <limits>
#include <utility>

namespace {

constexpr int kTextCount = 17;
constexpr qint64 kMaximumSize =
    SettingsFile::kMinimumSize + qint64(kTextCount) * std::numeric_limits<qint16>::max();

SettingsFailure failureOf(int code, const QString& description)
{
    return SettingsFailure{code, description};
}

class Writer {
public:
    void int16(qint16 v) { append<qint16>(v); }
    void int32(qint32 v) { append<qint32>(v); }
    void color(quint32 v) { append<quint32>(v); }
    void option(bool selected) { int16(selected ? -1 : 0); }

    void text(const QString& s)
    {
        const QByteArray bytes = Cp932::Encode(s);
        if (bytes.size() > std::numeric_limits<qint16>::max()) {
            if (!failure_)
                failure_ = failureOf(SettingsFailure::TextTooLong,
                                     QStringLiteral("オーバーフローしました。"));
            int16(0);
            return;
        }
        int16(static_cast<qint16>(bytes.size()));
        out_.append(bytes);
    }

    void raw(const quint8* data, int size) { out_.append(reinterpret_cast<const char*>(data), size); }

    const QByteArray& bytes() const { return out_; }
    const std::optional<SettingsFailure>& failure() const { return failure_; }

private:
    template <typename T>
    void append(T v)
    {
        char buf[sizeof(T)];
        qToLittleEndian(v, buf);
        out_.append(buf, sizeof(T));
    }

    QByteArray out_;
    std::optional<SettingsFailure> failure_;
};

// Reads fields front to back; the first failure sticks and every later read
// fails too, so a block's reader can run to its end and be checked once.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    qint16 int16() { return take<qint16>(); }
    qint32 int32() { return take<qint32>(); }
    quint32 color() { return take<quint32>(); }
    bool option() { return int16() != 0; }

    QString text()
    {
        const qint16 n = int16();
        if (failed())
            return QString();
        if (n < 0) {
            fail(SettingsFailure::BadLength, QStringLiteral("レコード長が正しくありません。"));
            return QString();
        }
        if (!has(n))
            return QString();
        const QByteArray slice = bytes_.mid(pos_, n);
        pos_ += n;
        return Cp932::Decode(slice);
    }

    void raw(quint8* data, int size)
    {
        if (!has(size))
            return;
        std::copy_n(bytes_.constData() + pos_, size, reinterpret_cast<char*>(data));
        pos_ += size;
    }

    bool failed() const { return failure_.has_value(); }
    const std::optional<SettingsFailure>& failure() const { return failure_; }

private:
    template <typename T>
    T take()
    {
        if (!has(sizeof(T)))
            return T{};
        const T v = qFromLittleEndian<T>(bytes_.constData() + pos_);
        pos_ += sizeof(T);
        return v;
    }

    bool has(qsizetype n)
    {
        if (failed())
            return false;
        if (bytes_.size() - pos_ < n) {
            fail(SettingsFailure::PastEnd, QStringLiteral("ファイルにこれ以上データがありません。"));
            return false;
        }
        return true;
    }

    void fail(int code, const QString& description)
    {
        if (!failure_)
            failure_ = failureOf(code, description);
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    std::optional<SettingsFailure> failure_;
};

void writeFolders(Writer& w, const FolderSettings& b)
{
    w.text(b.fareFolder);
    w.text(b.announceFolder);
}

void writeBoardPanel(Writer& w, const BoardPanelSettings& b)
{
    w.int16(b.showTicketLabels);
    w.color(b.labelColorOff);
    w.color(b.labelColorOn1);
    w.color(b.labelColorOn2);
    w.int16(b.labelStyle);
    w.int16(b.labelZeroPad);
    w.option(b.panelAuto);
    w.option(b.panelPerState);
    w.option(b.offBuiltIn);
    w.option(b.offUser);
    w.option(b.on1BuiltIn);
    w.option(b.on1User);
    w.option(b.on2BuiltIn);
    w.option(b.on2User);
    w.text(b.offPanelFile);
    w.text(b.on1PanelFile);
    w.text(b.on2PanelFile);
}

void writeDigits(Writer& w, const DigitSettings& b)
{
    w.color(b.digitBackColor);
    w.color(b.digitUnlitColor);
    w.color(b.digitLitColor);
    w.int16(b.showStopOrder);
    w.int16(b.stopOrderCell);
    w.int16(b.stopOrderFromZero);
    w.int16(b.showTicketNumber);
    w.int16(b.ticketNumberCell);
    w.int16(b.showRouteNumber);
    w.int16(b.routeNumberCell);
    w.int16(b.showDataColumn);
    w.int16(b.dataColumn);
    w.int16(b.dataColumnCell);
}

void writeStopName(Writer& w, const StopNameSettings& b)
{
    w.color(b.stopBackColor);
    w.color(b.stopForeColor);
    w.int16(b.stopFontMode);
    w.int16(b.stopFontBold);
    w.int16(b.tsugiwaMode);
    w.color(b.tsugiwaColor);
    w.int16(b.tsugiwaFontMode);
    w.int16(b.tsugiwaBold);
}

void writeSound(Writer& w, const SoundSettings& b)
{
    w.text(b.routeSetSound);
    w.text(b.resetSound);
    w.option(b.stepAlways);
    w.option(b.stepByColumn);
    w.option(b.stepWait);
    w.option(b.stepNoWait);
    w.text(b.stepSound);
    w.int16(b.stepColumn);
    w.text(b.stepSound1);
    w.text(b.stepSound2);
    w.text(b.stepSound3);
    w.option(b.preAlways);
    w.option(b.preByFlag);
    w.option(b.preWait);
    w.option(b.preNoWait);
    w.text(b.preSound);
    w.text(b.preSound1);
    w.text(b.preSound2);
    w.text(b.preSound3);
}

void writePreview(Writer& w, const PreviewSettings& b)
{
    w.int16(b.usePreview);
    w.text(b.pluginPath);
    w.option(b.dateEachPrint);
    w.option(b.dateAtRouteSet);
    w.option(b.dateFixed);
    w.text(b.fixedDate);
}

void writeControlPanel(Writer& w, const ControlPanelState& b)
{
    w.int16(b.entryFrame);
    w.int32(b.scrollSpeed);
    w.int32(b.scrollStartWait);
    w.int16(b.lateNightFare);
    w.int16(b.previewOpen);
    w.int32(b.panelLeft);
    w.int32(b.panelTop);
}

void readFolders(Reader& r, FolderSettings& b)
{
    b.fareFolder = r.text();
    b.announceFolder = r.text();
}

void readBoardPanel(Reader& r, BoardPanelSettings& b)
{
    b.showTicketLabels = r.int16();
    b.labelColorOff = r.color();
    b.labelColorOn1 = r.color();
    b.labelColorOn2 = r.color();
    b.labelStyle = r.int16();
    b.labelZeroPad = r.int16();
    b.panelAuto = r.option();
    b.panelPerState = r.option();
    b.offBuiltIn = r.option();
    b.offUser = r.option();
    b.on1BuiltIn = r.option();
    b.on1User = r.option();
    b.on2BuiltIn = r.option();
    b.on2User = r.option();
    b.offPanelFile = r.text();
    b.on1PanelFile = r.text();
    b.on2PanelFile = r.text();
}

void readDigits(Reader& r, DigitSettings& b)
{
    b.digitBackColor = r.color();
    b.digitUnlitColor = r.color();
    b.digitLitColor = r.color();
    b.showStopOrder = r.int16();
    b.stopOrderCell = r.int16();
    b.stopOrderFromZero = r.int16();
    b.showTicketNumber = r.int16();
    b.ticketNumberCell = r.int16();
    b.showRouteNumber = r.int16();
    b.routeNumberCell = r.int16();
    b.showDataColumn = r.int16();
    b.dataColumn = r.int16();
    b.dataColumnCell = r.int16();
}

void readStopName(Reader& r, StopNameSettings& b)
{
    b.stopBackColor = r.color();
    b.stopForeColor = r.color();
    b.stopFontMode = r.int16();
    b.stopFontBold = r.int16();
    b.tsugiwaMode = r.int16();
    b.tsugiwaColor = r.color();
    b.tsugiwaFontMode = r.int16();
    b.tsugiwaBold = r.int16();
}

void readSound(Reader& r, SoundSettings& b)
{
    b.routeSetSound = r.text();
    b.resetSound = r.text();
    b.stepAlways = r.option();
    b.stepByColumn = r.option();
    b.stepWait = r.option();
    b.stepNoWait = r.option();
    b.stepSound = r.text();
    b.stepColumn = r.int16();
    b.stepSound1 = r.text();
    b.stepSound2 = r.text();
    b.stepSound3 = r.text();
    b.preAlways = r.option();
    b.preByFlag = r.option();
    b.preWait = r.option();
    b.preNoWait = r.option();
    b.preSound = r.text();
    b.preSound1 = r.text();
    b.preSound2 = r.text();
    b.preSound3 = r.text();
}

void readPreview(Reader& r, PreviewSettings& b)
{
    b.usePreview = r.int16();
    b.pluginPath = r.text();
    b.dateEachPrint = r.option();
    b.dateAtRouteSet = r.option();
    b.dateFixed = r.option();
    b.fixedDate = r.text();
}

void readControlPanel(Reader& r, ControlPanelState& b)
{
    b.entryFrame = r.int16();
    b.scrollSpeed = r.int32();
    b.scrollStartWait = r.int32();
    b.lateNightFare = r.int16();
    b.previewOpen = r.int16();
    b.panelLeft = r.int32();
    b.panelTop = r.int32();
}

// Reads one block into a scratch copy and keeps it only when it was read
// whole, so a block cut by the end of the file keeps its defaults.
template <typename Block, typename ReadFn>
bool readBlock(Reader& r, Block& target, ReadFn read, int& blocksRead)
{
    Block scratch = target;
    read(r, scratch);
    if (r.failed())
        return false;
    target = scratch;
    ++blocksRead;
    return true;
}

}  // namespace

QString SettingsFailure::MessageText() const
{
    return QStringLiteral("エラー Code:") + QString::number(code) + QStringLiteral("\r\n内容:") + description;
}

SettingsFailure SettingsFailure::Refused()
{
    return failureOf(InvalidProperty, QStringLiteral("プロパティの値が不正です。"));
}

namespace SettingsFile {

QByteArray Encode(const Settings& s, SettingsFailure* failure)
{
    Writer w;
    writeFolders(w, s.folders);
    writeBoardPanel(w, s.boardPanel);
    writeDigits(w, s.digits);
    writeStopName(w, s.stopName);
    writeSound(w, s.sound);
    writePreview(w, s.preview);
    writeControlPanel(w, s.controlPanel);
    w.int32(s.boardPosition.boardLeft);
    w.int32(s.boardPosition.boardTop);
    w.raw(s.customColors.data(), static_cast<int>(s.customColors.size()));
    w.int16(kCellCount);
    for (const CellFormat& c : s.cells) {
        w.int16(c.Shift);
        w.int16(c.ZeroMode);
        w.int16(c.FillZero);
    }
    if (failure && w.failure())
        *failure = *w.failure();
    return w.failure() ? QByteArray() : w.bytes();
}

SettingsReadResult Decode(const QByteArray& bytes)
{
    SettingsReadResult result;
    Settings& s = result.settings;
    Reader r(bytes);
    int& n = result.blocksRead;

    const bool whole = readBlock(r, s.folders, readFolders, n)
        && readBlock(r, s.boardPanel, readBoardPanel, n)
        && readBlock(r, s.digits, readDigits, n)
        && readBlock(r, s.stopName, readStopName, n)
        && readBlock(r, s.sound, readSound, n)
        && readBlock(r, s.preview, readPreview, n)
        && readBlock(r, s.controlPanel, readControlPanel, n)
        && readBlock(r, s.boardPosition,
                     [](Reader& rr, BoardPosition& b) {
                         b.boardLeft = rr.int32();
                         b.boardTop = rr.int32();
                     },
                     n)
        && readBlock(r, s.customColors,
                     [](Reader& rr, CustomColorTable& t) { rr.raw(t.data(), static_cast<int>(t.size())); }, n)
        && readBlock(r, s.cellCount, [](Reader& rr, qint16& c) { c = rr.int16(); }, n)
        && readBlock(r, s.cells,
                     [](Reader& rr, std::array<CellFormat, kCellCount>& cells) {
                         for (CellFormat& c : cells) {
                             c.Shift = rr.int16();
                             c.ZeroMode = rr.int16();
                             c.FillZero = rr.int16();
                         }
                     },
                     n);

    if (whole) {
        result.status = SettingsReadResult::Status::Ok;
    } else {
        result.status = SettingsReadResult::Status::Failed;
        result.failure = *r.failure();
    }
    return result;
}

SettingsReadResult Read(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return SettingsReadResult{};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SettingsReadResult result;
        result.status = SettingsReadResult::Status::Failed;
        result.failure = failureOf(SettingsFailure::FileAccess, QStringLiteral("設定ファイルを開けません。"));
        return result;
    }
    // Nothing the format can hold is longer; a larger file is read as far as
    // its fields go.
    return Decode(file.read(kMaximumSize));
}

std::optional<SettingsFailure> Write(const QString& path, const Settings& settings)
{
    SettingsFailure encodeFailure;
    const QByteArray bytes = Encode(settings, &encodeFailure);
    if (encodeFailure.code != 0)
        return encodeFailure;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(SettingsFailure::FileAccess, QStringLiteral("設定ファイルを作成できません。"));
    // QSaveFile buffers, and a failure of the last flush inside commit() can
    // go unreported; flushing here makes a full disk show.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();
        return failureOf(SettingsFailure::FileFull, QStringLiteral("設定ファイルに書き込めません。"));
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError)
            return failureOf(SettingsFailure::FileAccess, QStringLiteral("設定ファイルを置き換えられません。"));
        return failureOf(SettingsFailure::FileFull, QStringLiteral("設定ファイルに書き込めません。"));
    }
    const QStringList lossy = UnencodableFields(settings);
    if (!lossy.isEmpty())
        return failureOf(SettingsFailure::UnencodableText,
                         QStringLiteral("次の設定に保存できない文字が含まれるため、「?」に置き換えて保存しました：") +
                             lossy.join(u'、'));
    return std::nullopt;
}

QStringList UnencodableFields(const Settings& s)
{
    const std::array<std::pair<QString, const QString*>, kTextCount> texts{{
        {QStringLiteral("運賃データのフォルダー"), &s.folders.fareFolder},
        {QStringLiteral("放送用データのフォルダー"), &s.folders.announceFolder},
        {QStringLiteral("バックライトOFF時の画像"), &s.boardPanel.offPanelFile},
        {QStringLiteral("ON1の画像"), &s.boardPanel.on1PanelFile},
        {QStringLiteral("ON2の画像"), &s.boardPanel.on2PanelFile},
        {QStringLiteral("系統設定時のサウンド"), &s.sound.routeSetSound},
        {QStringLiteral("リセット時のサウンド"), &s.sound.resetSound},
        {QStringLiteral("送り・戻し時のサウンド"), &s.sound.stepSound},
        {QStringLiteral("送り・戻し時のサウンド（「1」の場合）"), &s.sound.stepSound1},
        {QStringLiteral("送り・戻し時のサウンド（「2」の場合）"), &s.sound.stepSound2},
        {QStringLiteral("送り・戻し時のサウンド（「3」の場合）"), &s.sound.stepSound3},
        {QStringLiteral("放送前のサウンド"), &s.sound.preSound},
        {QStringLiteral("放送前のサウンド（「1」の場合）"), &s.sound.preSound1},
        {QStringLiteral("放送前のサウンド（「2」の場合）"), &s.sound.preSound2},
        {QStringLiteral("放送前のサウンド（「3」の場合）"), &s.sound.preSound3},
        {QStringLiteral("整理券プラグイン"), &s.preview.pluginPath},
        {QStringLiteral("固定の日付"), &s.preview.fixedDate},
    }};
    QStringList names;
    for (const auto& [name, text] : texts) {
        if (!Cp932::CanEncode(*text))
            names << name;
    }
    return names;
}

}  // namespace SettingsFile
