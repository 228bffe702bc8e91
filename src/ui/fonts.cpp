#include "ui/fonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QMap>
#include <QResource>
#include <QSet>

#include <climits>
#include <cstdlib>
#include <optional>

namespace orbel {

namespace {

// The web fonts are embedded unwrapped, as .ttf files, in their Latin subset only (see
// qml/CMakeLists.txt).
QStringList embeddedFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.woff"), QStringLiteral("*.ttf")}, QDir::Files);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

bool isFirstFrameFace(const QString &file)
{
    // The splash sentence: Montserrat, semi-bold (kFirstFrameWeight).
    return file.endsWith(QLatin1String("/montserrat-latin-600.ttf"));
}

// Faces loaded so far: family as the program names it -> weight -> family the face is under.
QHash<QString, QMap<int, QString>> &faces()
{
    static QHash<QString, QMap<int, QString>> table;
    return table;
}

int loadRevision = 0;

// The face's bytes as the program holds them: embedded uncompressed, the resource itself, with no
// copy on the heap (the toolkit keeps what it is given for as long as the face is registered, and
// would otherwise read the file once more for every size it opens).
QByteArray faceData(const QString &file)
{
    const QResource resource(file);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

// "montserrat-latin-600.ttf" -> ("Montserrat", 600); "Comfortaa-Light.ttf" -> ("Comfortaa", 300).
std::optional<std::pair<QString, int>> faceOfFile(const QString &file)
{
    const QString name = file.section(QLatin1Char('/'), -1);
    const QString stem = name.section(QLatin1Char('.'), 0, 0);
    const QStringList parts = stem.split(QLatin1Char('-'));
    if (parts.size() < 2 || parts.first().isEmpty())
        return std::nullopt;
    QString family = parts.first().toLower();
    family[0] = family[0].toUpper();
    bool ok = false;
    const int weight = parts.last().toInt(&ok);
    if (ok)
        return std::pair{family, weight};
    static const QHash<QString, int> styles{{QStringLiteral("Light"), 300},
                                            {QStringLiteral("Regular"), 400},
                                            {QStringLiteral("Medium"), 500},
                                            {QStringLiteral("SemiBold"), 600},
                                            {QStringLiteral("Bold"), 700}};
    if (const auto it = styles.constFind(parts.last()); it != styles.constEnd())
        return std::pair{family, it.value()};
    return std::nullopt;
}

QStringList load(bool firstFrameOnly)
{
    static QSet<QString> loaded;
    static QStringList families;
    for (const QString &file : embeddedFiles()) {
        if ((firstFrameOnly && !isFirstFrameFace(file)) || loaded.contains(file))
            continue;
        loaded.insert(file);
        const int id = QFontDatabase::addApplicationFontFromData(faceData(file));
        if (id < 0)
            continue;
        const QStringList fileFamilies = QFontDatabase::applicationFontFamilies(id);
        for (const auto &family : fileFamilies)
            if (!families.contains(family))
                families.append(family);
        if (const auto face = faceOfFile(file); face && !fileFamilies.isEmpty()) {
            // The most specific name the file registered ("Comfortaa Light" over "Comfortaa").
            QString under = fileFamilies.first();
            for (const auto &family : fileFamilies)
                if (family.startsWith(face->first, Qt::CaseInsensitive) && family.size() > under.size())
                    under = family;
            faces()[face->first].insert(face->second, under);
        }
        ++loadRevision;
    }
    return families;
}

} // namespace

QString fontFamilyFor(const QString &family, int weight)
{
    const auto it = faces().constFind(family);
    if (it == faces().constEnd() || it->isEmpty())
        return family;
    const QMap<int, QString> &byWeight = *it;
    QString best;
    int bestDistance = INT_MAX;
    for (auto w = byWeight.constBegin(); w != byWeight.constEnd(); ++w) {
        // Ties go to the heavier face.
        const int distance = std::abs(w.key() - weight);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = w.value();
        }
    }
    return best;
}

QStringList loadEmbeddedFonts()
{
    return load(false);
}

QStringList loadFirstFrameFonts()
{
    return load(true);
}

} // namespace orbel

namespace orbel {

int FontLoader::revision() const
{
    return loadRevision;
}

QString FontLoader::family(const QString &family, int weight, int) const
{
    return fontFamilyFor(family, weight);
}

void FontLoader::loadRemaining()
{
    loadEmbeddedFonts();
    Q_EMIT revisionChanged();
}

} // namespace orbel
