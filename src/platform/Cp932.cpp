/*
 * Converts text between UTF-16 and code page 932 through iconv, one stretch at a time: iconv fills
 * a small buffer, the buffer is appended to the result, and input it refuses is replaced before
 * the loop goes on. Each thread has its own converters, opened on first use, since an iconv
 * descriptor must not be used by two threads at once. The length and encodability checks run a
 * full encode, so they add to the unit counter too.
 */
#include "Cp932.h"

#include <iconv.h>
#include <cerrno>

namespace {

// One converter per direction, opened once: iconv_open is far costlier than
// the short strings we convert.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get()
    {
        // The descriptor outlives a call, so each text has to start from the initial state.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
        return cd_;
    }

private:
    iconv_t cd_;
};

Converter& decoder()
{
    // UTF-16LE, unlike plain UTF-16, puts no byte order mark into the output.
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

Converter& encoder()
{
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

thread_local qint64 encodedUnits = 0;

}  // namespace

namespace Cp932 {

QString Decode(const QByteArray& bytes)
{
    QString out;
    if (bytes.isEmpty())
        return out;
    Converter& conv = decoder();
    if (!conv.valid())
        return QString::fromLatin1(bytes);
    iconv_t cd = conv.get();

    out.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char16_t buf[256];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buf);
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the error check, because iconv may have converted part of the input
        // before it stopped; E2BIG merely means the buffer is full. The bytes 41 81 give A, then
        // U+FFFD for the lone lead byte.
        out.append(reinterpret_cast<const QChar*>(buf),
                   static_cast<qsizetype>((sizeof buf - outLeft) / sizeof(char16_t)));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or a lead byte cut off at the end (EINVAL): replace one
            // byte and carry on after it.
            out.append(QChar(QChar::ReplacementCharacter));
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

QByteArray Encode(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    QByteArray out;
    if (text.isEmpty())
        return out;
    encodedUnits += text.size();
    Converter& conv = encoder();
    if (!conv.valid()) {
        // Reports failure even for plain ASCII, since nothing went through code page 932.
        if (ok)
            *ok = false;
        return text.toLatin1();
    }
    iconv_t cd = conv.get();

    out.reserve(text.size() * 2);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    char buf[512];
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<qsizetype>(sizeof buf - outLeft));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // Skip the whole character: a surrogate pair is one character.
            const char16_t u = *reinterpret_cast<const char16_t*>(in);
            // An emoji takes 4 bytes and yields one '?'; a high surrogate that ends the text has
            // only 2 left to skip.
            size_t skip = (QChar::isHighSurrogate(u) && inLeft >= 4) ? 4 : 2;
            if (skip > inLeft)
                skip = inLeft;
            in += skip;
            inLeft -= skip;
            out.append('?');
            if (ok)
                *ok = false;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

bool CanEncode(const QString& text)
{
    bool ok = true;
    Encode(text, &ok);
    return ok;
}

int ByteLength(const QString& text)
{
    // A character that cannot be encoded counts as 1, for its '?'.
    return static_cast<int>(Encode(text).size());
}

qint64 EncodedUnits()
{
    return encodedUnits;
}

}  // namespace Cp932
