#pragma once

#include "GlyphRaster.h"

#include <QHash>

// The dot pattern of every character cell already drawn, by text and style,
// so that a character seen before costs no glyph rendering.
class DotPatternCache {
public:
    static constexpr qsizetype kMaxEntries = 20000;

    DotPattern Pattern(const QString& text, const GlyphStyle& style);

    // Glyph renderings the cache has needed so far.
    int RenderCount() const { return m_raster.DrawCount(); }
    int Size() const { return static_cast<int>(m_patterns.size()); }
    void Clear() { m_patterns.clear(); }

private:
    struct Key {
        QString text;
        GlyphStyle style;
        friend bool operator==(const Key&, const Key&) = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, static_cast<int>(key.style.face), key.style.bold, key.style.pixelSize,
                          key.style.top);
    }

    GlyphRaster m_raster;
    QHash<Key, DotPattern> m_patterns;
};
