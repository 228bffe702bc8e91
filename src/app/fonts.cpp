#include "app/fonts.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace orbel {

QStringList loadEmbeddedFonts()
{
    // Only the Latin subset of each web-font family: the latin-ext file of the same family and
    // weight would compete with it for the same face, and Qt would pick one at random, leaving
    // plain letters to a fallback font.
    QStringList families;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.woff"), QStringLiteral("*.ttf")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QLatin1String(".woff")) && file.contains(QLatin1String("-latin-ext-")))
            continue;
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0)
            continue;
        for (const auto &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families.append(family);
    }
    return families;
}

} // namespace orbel
