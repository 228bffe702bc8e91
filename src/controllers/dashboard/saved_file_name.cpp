#include "controllers/dashboard/saved_file_name.h"

namespace orbel::dashboard {

namespace {
QString baseName(const QString &storedName)
{
    const auto slash = std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
    return storedName.mid(slash + 1);
}
} // namespace

QString suggestedFileName(const QString &storedName)
{
    const QString base = baseName(storedName);
    const auto dot = base.indexOf(QLatin1Char('.'));
    return dot < 0 ? base : base.left(dot);
}

QString savedFileExtension(const QString &storedName)
{
    const QString base = baseName(storedName);
    return base.mid(base.lastIndexOf(QLatin1Char('.')) + 1);
}

QString savedFilePath(const QString &chosenPath, const QString &storedName)
{
    return chosenPath + QLatin1Char('.') + savedFileExtension(storedName);
}

} // namespace orbel::dashboard
