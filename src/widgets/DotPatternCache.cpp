#include "DotPatternCache.h"

DotPattern DotPatternCache::Pattern(const QString& text, const GlyphStyle& style)
{
    const Key key{text, style};
    const auto found = m_patterns.constFind(key);
    if (found != m_patterns.constEnd())
        return *found;
    // Mixed byte pairs of long names can make many distinct cells; start
    // afresh rather than grow without end.
    if (m_patterns.size() >= kMaxEntries)
        m_patterns.clear();
    const DotPattern dots = m_raster.Render(text, style);
    m_patterns.insert(key, dots);
    return dots;
}
