#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

class ReadingDictionary;

// How the voice speaks; the adjustment dialog edits it.
struct VoiceSettings {
    int rate = 100;    // percent of the normal speed, 50..200
    int pitch = 50;    // 0..100, 50 is the voice's own
    int volume = 100;  // percent, 0..100

    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;

    // The same settings with every value in its range.
    VoiceSettings Bounded() const { return {qBound(50, rate, 200), qBound(0, pitch, 100), qBound(0, volume, 100)}; }
};

// Mono 16-bit samples.
struct Pcm {
    std::vector<qint16> samples;
    int rate = 0;

    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// A synthesiser that voices a whole line into memory.
class Voice {
public:
    virtual ~Voice() = default;

    // False when the synthesiser failed. True with no samples when the text
    // holds nothing to say.
    virtual bool Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out) = 0;
    virtual QString Name() const = 0;

    // The user's readings (yomi.csv), used on every line from now on. A
    // voice that takes the text as it stands has no use for them.
    virtual void SetUserReadings(const ReadingDictionary& readings) { Q_UNUSED(readings) }
    // The route's own readings (Nyomi.csv), which win over the user's.
    virtual void SetRouteReadings(const ReadingDictionary& readings) { Q_UNUSED(readings) }
    // The text as Synthesize hands it to the synthesiser.
    virtual QString HandedText(const QString& text) const { return text; }
    // The characters of `text` the voice's reading could not read, each
    // once; empty when all were read or the voice does not tell.
    virtual QString Unread(const QString& text) const
    {
        Q_UNUSED(text)
        return {};
    }
};
