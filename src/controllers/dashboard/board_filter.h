#pragma once

#include "model/fields.h"

#include <QString>
#include <QStringList>

namespace orbel::dashboard {

// What the board's filter field asks for. Terms are separated by white space; a term that starts
// with "@" names a pilot or co-pilot, any other is a word of the title, description or phase. A
// task is shown when it holds every term, so each further term narrows the board. Case and
// accents count for nothing on either side.
struct BoardFilter {
    QStringList words; // folded
    QStringList names; // folded, without their "@"

    bool isEmpty() const { return words.isEmpty() && names.isEmpty(); }
    friend bool operator==(const BoardFilter &, const BoardFilter &) = default;
};

BoardFilter parseBoardFilter(const QString &typed);

// The text as the filter compares it: compatibility-decomposed, without combining marks,
// case-folded ("Émile" and "emile" are one).
QString foldForFilter(const QString &text);

// A task's texts, folded once so that a filter can be tried against it cheaply. Texts of plain
// ASCII (most tasks' texts) fold to their lower case, so such a task keeps the stored texts
// themselves, shared with its document rather than copied, and a filter compares them ignoring
// ASCII case; any other task keeps folded copies.
struct FilterableTask {
    enum class Form : quint8 { Unfolded, Folded, Plain };
    Form form = Form::Unfolded;
    // Folded: title, description and phase, apart. Plain: the stored title.
    QString words;
    // Plain only: the stored description and phase.
    QString description;
    QString phase;
    // Folded: the stored "@name" folded, without its "@". Plain: as stored.
    QString pilot;
    QString copilot;
};
FilterableTask filterableTask(const Fields &task);

bool taskMatches(const BoardFilter &filter, const FilterableTask &task);

} // namespace orbel::dashboard
