#include "app/fonts.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace orbel {

QStringList loadEmbeddedFonts()
{
    QStringList families;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.woff"), QStringLiteral("*.ttf")}, QDir::Files);
    while (it.hasNext()) {
        const int id = QFontDatabase::addApplicationFont(it.next());
        if (id < 0)
            continue;
        for (const auto &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families.append(family);
    }
    return families;
}

} // namespace orbel
