#include "controllers/dashboard/board_filter.h"

#include <QRegularExpression>

namespace orbel::dashboard {

namespace {

QString foldAny(const QString &text)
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

// Appends the folded text. Plain ASCII has nothing to decompose and folds to its lower case, a
// character at a time; most task texts are such, and a board of thousands folds them all when it
// fills.
void appendFolded(QString &out, QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            out += foldAny(text.toString());
            return;
        }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    QChar *to = out.data() + at;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *to++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
    }
}

} // namespace

QString foldForFilter(const QString &text)
{
    QString folded;
    appendFolded(folded, text);
    return folded;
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
    QString folded;
    appendFolded(folded, QStringView(stored).mid(stored.startsWith(QLatin1Char('@')) ? 1 : 0));
    return folded;
}

} // namespace

namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QStringView withoutAt(const QString &name)
{
    return QStringView(name).mid(name.startsWith(QLatin1Char('@')) ? 1 : 0);
}

// Whether the ASCII text holds the folded term, the text's capitals read as small letters.
bool plainContains(QStringView text, QStringView term)
{
    const qsizetype last = text.size() - term.size();
    for (qsizetype at = 0; at <= last; ++at) {
        qsizetype i = 0;
        for (; i < term.size(); ++i) {
            const char16_t u = text[at + i].unicode();
            if ((u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u) != term[i].unicode())
                break;
        }
        if (i == term.size())
            return true;
    }
    return false;
}

} // namespace

FilterableTask filterableTask(const Fields &task)
{
    const QString title = task.string(QStringLiteral("taskTitle"));
    const QString description = task.string(QStringLiteral("taskDescription"));
    const QString phase = task.string(QStringLiteral("phase"));
    const QString pilot = task.string(QStringLiteral("pilot"));
    const QString copilot = task.string(QStringLiteral("copilot"));
    if (isAscii(title) && isAscii(description) && isAscii(phase) && isAscii(pilot) && isAscii(copilot))
        return {FilterableTask::Form::Plain, title, description, phase, pilot, copilot};
    // A line break between the texts keeps a term from matching across two of them.
    QString words;
    words.reserve(title.size() + description.size() + phase.size() + 2);
    appendFolded(words, title);
    words.append(QLatin1Char('\n'));
    appendFolded(words, description);
    words.append(QLatin1Char('\n'));
    appendFolded(words, phase);
    return {FilterableTask::Form::Folded, words, {}, {}, member(task, "pilot"), member(task, "copilot")};
}

bool taskMatches(const BoardFilter &filter, const FilterableTask &task)
{
    if (task.form == FilterableTask::Form::Plain) {
        for (const QString &word : filter.words)
            if (!plainContains(task.words, word) && !plainContains(task.description, word)
                && !plainContains(task.phase, word))
                return false;
        for (const QString &name : filter.names)
            if (!plainContains(withoutAt(task.pilot), name) && !plainContains(withoutAt(task.copilot), name))
                return false;
        return true;
    }
    for (const QString &word : filter.words)
        if (!task.words.contains(word))
            return false;
    for (const QString &name : filter.names)
        if (!task.pilot.contains(name) && !task.copilot.contains(name))
            return false;
    return true;
}

} // namespace orbel::dashboard
