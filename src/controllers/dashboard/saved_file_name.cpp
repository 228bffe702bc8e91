#include "controllers/dashboard/saved_file_name.h"

namespace orbel::dashboard {

namespace {

const QString kFallbackName = QStringLiteral("download");

// Characters that break a name across lines or change the order in which its text is shown
// ("invoice<RLO>fdp.exe" reads as "invoiceexe.pdf"): controls (C0, DEL, C1), line and paragraph
// separators, and the direction marks, embeddings, overrides and isolates.
bool isHidden(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// The base name (after the last "/" or "\"), without hidden characters.
QString plainBaseName(const QString &storedName)
{
    const auto slash = std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
    QString out;
    for (const QChar c : QStringView(storedName).mid(slash + 1)) {
        if (!isHidden(c))
            out.append(c);
    }
    return out;
}

} // namespace

QString suggestedFileName(const QString &storedName)
{
    const QString base = plainBaseName(storedName);
    // The leading dots of a hidden file's name (".bashrc") come before its name, not its extension.
    qsizetype start = 0;
    while (start < base.size() && base.at(start) == QLatin1Char('.'))
        ++start;
    const qsizetype dot = base.indexOf(QLatin1Char('.'), start);
    const QString name = base.mid(start, dot < 0 ? -1 : dot - start);
    return name.isEmpty() ? kFallbackName : name;
}

QString savedFileExtension(const QString &storedName)
{
    const QString base = plainBaseName(storedName);
    return base.mid(base.lastIndexOf(QLatin1Char('.')) + 1);
}

QString savedFilePath(const QString &chosenPath, const QString &storedName)
{
    return chosenPath + QLatin1Char('.') + savedFileExtension(storedName);
}

} // namespace orbel::dashboard
