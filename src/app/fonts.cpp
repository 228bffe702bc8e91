#include "app/fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QQuickWindow>
#include <QSet>

#include <memory>

namespace orbel {

namespace {

// Only the Latin subset of each web-font family: the latin-ext file of the same family and
// weight would compete with it for the same face, and Qt would pick one at random, leaving
// plain letters to a fallback font.
QStringList embeddedFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.woff"), QStringLiteral("*.ttf")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QLatin1String(".woff")) && file.contains(QLatin1String("-latin-ext-")))
            continue;
        files.append(file);
    }
    files.sort();
    return files;
}

bool isFirstFrameFace(const QString &file)
{
    // The splash sentence: Montserrat, semi-bold.
    return file.endsWith(QLatin1String("/montserrat-latin-600.woff"));
}

QStringList load(bool firstFrameOnly)
{
    static QSet<QString> loaded;
    static QStringList families;
    for (const QString &file : embeddedFiles()) {
        if ((firstFrameOnly && !isFirstFrameFace(file)) || loaded.contains(file))
            continue;
        loaded.insert(file);
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0)
            continue;
        for (const auto &family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families.append(family);
    }
    return families;
}

} // namespace

QStringList loadEmbeddedFonts()
{
    return load(false);
}

QStringList loadFirstFrameFonts()
{
    return load(true);
}

QStringList loadRemainingFonts()
{
    return load(false);
}

} // namespace orbel

namespace orbel {

void FontLoader::loadAfterFirstFrame(QQuickWindow *window)
{
    if (!window) {
        loadRemainingFonts();
        return;
    }
    // frameSwapped may come from the render thread: queue the work onto this object's thread.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(window, &QQuickWindow::frameSwapped, this, [once] {
        QObject::disconnect(*once);
        loadRemainingFonts();
    }, Qt::QueuedConnection);
}

} // namespace orbel
