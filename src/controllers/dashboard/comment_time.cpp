#include "controllers/dashboard/comment_time.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

namespace orbel::dashboard {

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Formatters are costly to build and every message row asks for two: keep one per pattern.
icu::SimpleDateFormat *formatterFor(const QString &pattern)
{
    static std::map<QString, std::unique_ptr<icu::SimpleDateFormat>> formatters;
    auto it = formatters.find(pattern);
    if (it != formatters.end())
        return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale::getUS(), status);
    if (U_FAILURE(status))
        return nullptr;
    return formatters.emplace(pattern, std::move(formatter)).first->second.get();
}

} // namespace

QString formatDatePattern(const QDateTime &moment, const QString &pattern)
{
    if (!moment.isValid())
        return {};
    icu::SimpleDateFormat *formatter = formatterFor(pattern);
    if (!formatter)
        return {};
    icu::UnicodeString out;
    formatter->format(UDate(moment.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString commentTimeText(const QDateTime &created, const QDateTime &now)
{
    if (!created.isValid())
        return {};
    static const QString timePattern = QStringLiteral("k:mm:a");
    static const QString datePattern = QStringLiteral("MM/dd/yyyy");
    QString text = QLatin1Char(' ') + formatDatePattern(created, timePattern);
    const QString date = formatDatePattern(created, datePattern);
    if (date != formatDatePattern(now, datePattern))
        text += QStringLiteral(", ") + date;
    return text;
}

} // namespace orbel::dashboard
