// Code page 932 in both directions: every file name and stop name passes here.
#include "Cp932.h"
#include "FuzzCheck.h"

#include <QString>

namespace {

void CheckEncode(const QString& text)
{
    bool ok = false;
    const QByteArray bytes = Cp932::Encode(text, &ok);
    FUZZ_CHECK(ok == Cp932::CanEncode(text));
    FUZZ_CHECK(Cp932::ByteLength(text) == bytes.size());
    // What was written reads back as something that writes the same bytes:
    // a character may take its canonical form, never another byte string.
    const QString decoded = Cp932::Decode(bytes);
    bool again = false;
    FUZZ_CHECK(Cp932::Encode(decoded, &again) == bytes);
    FUZZ_CHECK(again || !ok);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    // Bytes of a file: every byte decodes to something, and a text without
    // replacement characters writes back and reads the same.
    const QString text = Cp932::Decode(bytes);
    FUZZ_CHECK(text.size() <= bytes.size());
    FUZZ_CHECK(bytes.isEmpty() == text.isEmpty());
    if (!text.contains(QChar(QChar::ReplacementCharacter))) {
        bool ok = false;
        const QByteArray written = Cp932::Encode(text, &ok);
        FUZZ_CHECK(ok);
        FUZZ_CHECK(Cp932::Decode(written) == text);
    }
    CheckEncode(text);

    // Text typed by the user, lone surrogates included.
    CheckEncode(QString::fromUtf8(bytes));
    CheckEncode(QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2)));
    return 0;
}
