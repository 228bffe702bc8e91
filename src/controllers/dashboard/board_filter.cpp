#include "controllers/dashboard/board_filter.h"

#include <QRegularExpression>

namespace orbel::dashboard {

QString foldForFilter(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            bare.append(c);
    }
    return bare.toCaseFolded();
}

BoardFilter parseBoardFilter(const QString &typed)
{
    BoardFilter filter;
    for (const QString &term : typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (term.startsWith(QLatin1Char('@'))) {
            // A lone "@" names nobody yet: it narrows nothing while the name is being typed.
            if (term.size() > 1)
                filter.names.append(foldForFilter(term.mid(1)));
        } else {
            filter.words.append(foldForFilter(term));
        }
    }
    return filter;
}

namespace {

QString member(const Fields &task, const char *key)
{
    const QString stored = task.string(QLatin1String(key));
    return foldForFilter(stored.startsWith(QLatin1Char('@')) ? stored.mid(1) : stored);
}

} // namespace

FilterableTask filterableTask(const Fields &task)
{
    // A line break between the texts keeps a term from matching across two of them.
    const QString words = task.string(QStringLiteral("taskTitle")) + QLatin1Char('\n')
                          + task.string(QStringLiteral("taskDescription")) + QLatin1Char('\n')
                          + task.string(QStringLiteral("phase"));
    return {foldForFilter(words), member(task, "pilot"), member(task, "copilot")};
}

bool taskMatches(const BoardFilter &filter, const FilterableTask &task)
{
    for (const QString &word : filter.words)
        if (!task.words.contains(word))
            return false;
    for (const QString &name : filter.names)
        if (!task.pilot.contains(name) && !task.copilot.contains(name))
            return false;
    return true;
}

} // namespace orbel::dashboard
