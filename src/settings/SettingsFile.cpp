/*
 * Turns a Settings value into the bytes of the settings file and back. One description of the
 * fields, walked with ForEachBlock and Fields, drives four visitors: Writer emits bytes, Reader
 * consumes them, TextVisitor looks at strings and Placer records offsets. The file carries no
 * tags, so reading works only while the visitors give a field the same width and meet the fields
 * in the same order. Write encodes in memory before it touches the disk, and Read hands a bounded
 * number of bytes to Decode.
 */
#include "SettingsFile.h"

#include "Cp932.h"
#include "SettingsFields.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace {

using SettingsFields::Field;
using SettingsFields::Fields;

SettingsFailure failureOf(int code, const QString& description)
{
    return SettingsFailure{code, description};
}

class Writer {
public:
    // The field defaults to an empty one because text() and Encode also write bare 16-bit numbers
    // that belong to no described field.
    void int16(qint16 v, const Field& = {}) { append<qint16>(v); }
    void int32(qint32 v, const Field&) { append<qint32>(v); }
    void color(quint32 v, const Field&) { append<quint32>(v); }
    // A set option is stored as -1, the bytes FF FF. Reader::option is more lenient and takes any
    // nonzero value as set.
    void option(bool selected, const Field&) { int16(selected ? -1 : 0); }

    void text(const QString& s, const Field&)
    {
        // The count is of encoded bytes, not characters: two full-width kana encode to 4 bytes, so
        // the field takes 2 + 4 = 6.
        const QByteArray bytes = Cp932::Encode(s);
        // Mended: a text over 32767 bytes was written with a corrupt length.
        if (bytes.size() > std::numeric_limits<qint16>::max()) {
            // Only the first failure is kept, so a later long text does not replace it.
            if (!failure_)
                failure_ = failureOf(SettingsFailure::TextTooLong, QStringLiteral("オーバーフローしました。"));
            // An empty text stands in so that the walk can go on; Encode drops the whole output
            // once a failure is set.
            int16(0);
            return;
        }
        int16(static_cast<qint16>(bytes.size()));
        out_.append(bytes);
    }

    void raw(const CustomColorTable& table, const Field&)
    {
        // No length goes before the table, as its size is fixed by its type. The element count
        // serves as the byte count, so the elements must stay one byte wide.
        out_.append(reinterpret_cast<const char*>(table.data()), static_cast<qsizetype>(table.size()));
    }

    const QByteArray& bytes() const { return out_; }
    const std::optional<SettingsFailure>& failure() const { return failure_; }

private:
    // Callers name T outright, because T alone decides how many bytes the field takes in the file.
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

    void int16(qint16& v, const Field&) { v = take<qint16>(); }
    void int32(qint32& v, const Field&) { v = take<qint32>(); }
    void color(quint32& v, const Field&) { v = take<quint32>(); }
    void option(bool& selected, const Field&) { selected = take<qint16>() != 0; }

    void text(QString& s, const Field&)
    {
        // Cleared first, so a text that fails to read is left empty rather than holding its former
        // value.
        s.clear();
        const qint16 n = take<qint16>();
        if (failed())
            return;
        // This must come before has(): a negative count would pass there, and pos_ would then move
        // backwards.
        if (n < 0) {
            fail(SettingsFailure::BadLength, QStringLiteral("レコード長が正しくありません。"));
            return;
        }
        if (!has(n))
            return;
        const QByteArray slice = bytes_.mid(pos_, n);
        pos_ += n;
        s = Cp932::Decode(slice);
    }

    void raw(CustomColorTable& table, const Field&)
    {
        const auto size = static_cast<qsizetype>(table.size());
        if (!has(size))
            return;
        std::copy_n(bytes_.constData() + pos_, size, reinterpret_cast<char*>(table.data()));
        pos_ += size;
    }

    bool failed() const { return failure_.has_value(); }
    const std::optional<SettingsFailure>& failure() const { return failure_; }

private:
    // On failure this returns zero and leaves pos_ alone. Callers store that zero in their field
    // regardless, which is why readBlock works on a scratch copy.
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
        // pos_ never passes the end, so the difference is not negative. With 10 bytes and pos_ at
        // 9, a 16-bit read finds 1 < 2 and fails; a request for 0 bytes at the very end succeeds,
        // so an empty text may close the file.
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

    // Held by reference, so the array must outlive the Reader.
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    std::optional<SettingsFailure> failure_;
};

// Looks at the texts alone.
class TextVisitor {
public:
    explicit TextVisitor(std::function<void(const QString&, QStringView)> onText) : onText_(std::move(onText)) {}

    // The empty overloads are needed because Fields calls the visitor for fields of every kind.
    void int16(qint16, const Field&) {}
    void int32(qint32, const Field&) {}
    void color(quint32, const Field&) {}
    void option(bool, const Field&) {}
    void raw(const CustomColorTable&, const Field&) {}
    void text(const QString& s, const Field& field) { onText_(s, field.caption); }

private:
    std::function<void(const QString&, QStringView)> onText_;
};

// Where each field lies, walking the fields as the writer does.
class Placer {
public:
    Placer(SettingsBlock& block, QList<SettingsFile::FieldPlace>& places) : block_(block), places_(places) {}

    // The values come by reference because their addresses are recorded; a by-value parameter
    // would give the address of a temporary.
    void int16(const qint16& v, const Field& f) { place(&v, f, 2); }
    void int32(const qint32& v, const Field& f) { place(&v, f, 4); }
    void color(const quint32& v, const Field& f) { place(&v, f, 4); }
    void option(const bool& v, const Field& f) { place(&v, f, 2); }
    void text(const QString& v, const Field& f) { place(&v, f, 2 + Cp932::Encode(v).size()); }
    void raw(const CustomColorTable& v, const Field& f) { place(&v, f, qsizetype(v.size())); }

private:
    void place(const void* field, const Field& f, qsizetype size)
    {
        places_.append({block_, QString::fromUtf16(f.name), pos_, size, field});
        pos_ += size;
    }

    // Refers to the caller's variable, which Layout changes before each block so that place()
    // picks up the current one.
    SettingsBlock& block_;
    QList<SettingsFile::FieldPlace>& places_;
    qsizetype pos_ = 0;
};

// The longest file the format can hold: every text at its longest.
qint64 MaximumSize()
{
    int texts = 0;
    TextVisitor count([&texts](const QString&, QStringView) { ++texts; });
    const Settings defaults;
    SettingsFields::ForEachBlock(defaults, [&count](SettingsBlock, const auto& block) { Fields(count, block); });
    // The minimum already holds each text's 2-byte count, so only the text bytes are added: 10
    // texts would add 10 * 32767 = 327670.
    return SettingsFile::MinimumSize() + qint64(texts) * std::numeric_limits<qint16>::max();
}

// Reads one block into a scratch copy and keeps it only when it was read
// whole, so a block cut by the end of the file keeps its defaults.
template <typename Block>
bool readBlock(Reader& r, Block& target, int& blocksRead)
{
    Block scratch = target;
    // Runs to the end of the block even after a failure; the zeros it then stores stay in the
    // scratch copy.
    Fields(r, scratch);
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
    SettingsFields::ForEachBlock(s, [&w](SettingsBlock block, const auto& fields) {
        if (block == SettingsBlock::CellCount)
            w.int16(kCellCount);  // read and ignored; always 30
        else
            Fields(w, fields);
    });
    // Written only on failure, so the caller must pass a fresh object. Write depends on its code
    // staying 0 after success.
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

    // The walk over the blocks is not cut short; this flag makes the blocks after a failure pass
    // by untouched. A failure in the third block leaves blocksRead at 2.
    bool whole = true;
    SettingsFields::ForEachBlock(s, [&](SettingsBlock, auto& fields) {
        if (whole)
            whole = readBlock(r, fields, n);
    });

    if (whole) {
        result.status = SettingsReadResult::Status::Ok;
    } else {
        result.status = SettingsReadResult::Status::Failed;
        // Safe to dereference, as `whole` turns false only when the reader has failed.
        result.failure = *r.failure();
    }
    return result;
}

SettingsReadResult Read(const QString& path)
{
    const QFileInfo info(path);
    // A default result has the status Missing, so a directory or an empty path is reported like an
    // absent file. An existing file of zero bytes goes on to Decode and fails with PastEnd.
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
    static const qint64 maximumSize = MaximumSize();
    return Decode(file.read(maximumSize));
}

std::optional<SettingsFailure> Write(const QString& path, const Settings& settings)
{
    SettingsFailure encodeFailure;
    // Encoding comes first, so a text that is too long ends the save before any file is opened.
    // Code 0 means no failure, and no value of the enum is 0.
    const QByteArray bytes = Encode(settings, &encodeFailure);
    if (encodeFailure.code != 0)
        return encodeFailure;

    // Mended: a failed save lost the settings file that was there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(SettingsFailure::FileAccess, QStringLiteral("設定ファイルを作成できません。"));
    // QSaveFile buffers, and a failure of the last flush inside commit() can
    // go unreported; flushing here makes a full disk show.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // After cancelWriting(), commit() discards the temporary file and leaves the old one in
        // place.
        file.cancelWriting();
        file.commit();
        return failureOf(SettingsFailure::FileFull, QStringLiteral("設定ファイルに書き込めません。"));
    }
    if (!file.commit()) {
        // A rename error means the new file was written but could not replace the old one, so it
        // is told apart from a write that failed.
        if (file.error() == QFileDevice::RenameError)
            return failureOf(SettingsFailure::FileAccess, QStringLiteral("設定ファイルを置き換えられません。"));
        return failureOf(SettingsFailure::FileFull, QStringLiteral("設定ファイルに書き込めません。"));
    }
    // Mended: texts code page 932 cannot hold were saved as "?" and reported as success.
    const QStringList lossy = UnencodableFields(settings);
    if (!lossy.isEmpty())
        return failureOf(SettingsFailure::UnencodableText,
                         QStringLiteral("次の設定に保存できない文字が含まれるため、「?」に置き換えて保存しました：")
                             + lossy.join(u'、'));
    return std::nullopt;
}

// The `field` pointers in the result point into `s` and are good only as long as it lives.
QList<FieldPlace> Layout(const Settings& s)
{
    QList<FieldPlace> places;
    SettingsBlock current = SettingsBlock::Folders;
    Placer placer(current, places);
    SettingsFields::ForEachBlock(s, [&](SettingsBlock block, const auto& fields) {
        // Must be set before Fields runs, since the placer reads it through its reference for each
        // field.
        current = block;
        Fields(placer, fields);
    });
    return places;
}

qsizetype MinimumSize()
{
    static const qsizetype size = [] {
        // Fields lie end to end from offset 0, so the end of the last one is the file's length:
        // offset 100 and size 2 give 102. The temporary Settings is gone after this line, so
        // last.field must not be followed.
        const FieldPlace last = Layout(Settings{}).constLast();
        return last.offset + last.size;
    }();
    return size;
}

// Matches by address, so `field` must belong to this very object and not to a copy. The layout is
// built anew on each call because the length of a text shifts every field after it.
qsizetype OffsetOf(const Settings& s, const void* field)
{
    for (const FieldPlace& place : Layout(s)) {
        if (place.field == field)
            return place.offset;
    }
    return -1;
}

QStringList UnencodableFields(const Settings& s)
{
    QStringList names;
    // One entry is added per failing field, so two fields with the same caption would both be
    // listed.
    TextVisitor check([&names](const QString& text, QStringView caption) {
        if (!Cp932::CanEncode(text))
            names << caption.toString();
    });
    SettingsFields::ForEachBlock(s, [&check](SettingsBlock, const auto& block) { Fields(check, block); });
    return names;
}

}  // namespace SettingsFile
