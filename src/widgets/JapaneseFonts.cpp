/*
 * Keeps one table pairing Windows face names with IPA families, used both to register Qt's font
 * substitutions and to report the families that are not installed, so the two cannot disagree.
 */
#include "JapaneseFonts.h"

#include <QFont>
#include <QFontDatabase>

namespace JapaneseFonts {

QString Gothic()
{
    return QStringLiteral("ＭＳ ゴシック");
}

QString Mincho()
{
    return QStringLiteral("ＭＳ 明朝");
}

QString PGothic()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

}  // namespace JapaneseFonts

namespace {

struct Substitution {
    QString windowsFace;
    QString ipaFamily;
};

QList<Substitution> Substitutions()
{
    return {
        {JapaneseFonts::Gothic(), QStringLiteral("IPAGothic")},
        {JapaneseFonts::Mincho(), QStringLiteral("IPAMincho")},
        {JapaneseFonts::PGothic(), QStringLiteral("IPAPGothic")},
    };
}

}  // namespace

void RegisterJapaneseFontSubstitutions()
{
    // The static's initialiser runs the loop on the first call only, so later calls do not insert
    // the substitutions again.
    static const bool registered = [] {
        for (const Substitution& s : Substitutions())
            QFont::insertSubstitution(s.windowsFace, s.ipaFamily);
        return true;
    }();
    Q_UNUSED(registered);
}

QStringList MissingJapaneseFonts()
{
    const QStringList installed = QFontDatabase::families();
    QStringList missing;
    for (const Substitution& s : Substitutions()) {
        // Family names are matched whatever their case.
        if (!installed.contains(s.ipaFamily, Qt::CaseInsensitive))
            missing << s.ipaFamily;
    }
    return missing;
}
