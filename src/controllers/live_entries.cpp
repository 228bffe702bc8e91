#include "controllers/live_entries.h"

#include <QSet>

namespace orbel {

namespace {

struct Place {
    int list = -1;
    int row = -1;
};

Place findById(const QList<LiveList> &lists, const QString &id)
{
    for (int l = 0; l < lists.size(); ++l)
        if (const int row = lists.at(l).model->rowOf(id); row >= 0)
            return {l, row};
    return {};
}

Place findUnsaved(const QList<LiveList> &lists, const Document &document)
{
    for (int l = 0; l < lists.size(); ++l) {
        if (!lists.at(l).sameEntry)
            continue;
        const QList<Document> &rows = lists.at(l).model->documents();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).id.isEmpty() && lists.at(l).sameEntry(rows.at(row), document))
                return {l, row};
    }
    return {};
}

int listFor(const QList<LiveList> &lists, const Document &document)
{
    for (int l = 0; l + 1 < lists.size(); ++l)
        if (lists.at(l).holds && lists.at(l).holds(document))
            return l;
    return int(lists.size()) - 1;
}

void put(const QList<LiveList> &lists, const Document &document)
{
    Place at = findById(lists, document.id);
    if (at.list < 0)
        at = findUnsaved(lists, document);
    const int target = listFor(lists, document);
    if (at.list == target) {
        lists.at(target).model->set(at.row, document);
        return;
    }
    if (at.list >= 0)
        lists.at(at.list).model->removeAt(at.row);
    const LiveList &list = lists.at(target);
    const int row = list.rowFor ? list.rowFor(list.model->documents(), document) : list.model->count();
    list.model->insert(row, document);
}

void drop(const QList<LiveList> &lists, const QString &id)
{
    if (const Place at = findById(lists, id); at.list >= 0)
        lists.at(at.list).model->removeAt(at.row);
}

} // namespace

void applyChanges(const QList<LiveList> &lists, const QList<DocumentChange> &changes, bool initial)
{
    if (lists.isEmpty())
        return;
    if (initial) {
        QSet<QString> stored;
        for (const DocumentChange &change : changes)
            stored.insert(change.document.id);
        for (const LiveList &list : lists)
            list.model->removeIf([&](const Document &row) { return !row.id.isEmpty() && !stored.contains(row.id); });
    }
    for (const DocumentChange &change : changes) {
        if (change.kind == DocumentChange::Kind::Removed)
            drop(lists, change.document.id);
        else
            put(lists, change.document);
    }
}

namespace live_rows {

int byId(const QList<Document> &rows, const Document &document)
{
    for (int row = 0; row < rows.size(); ++row)
        if (!rows.at(row).id.isEmpty() && document.id < rows.at(row).id)
            return row;
    return int(rows.size());
}

namespace {

// A document without "created" sorts after every one that has it, as it is absent from the
// ordered reads; it still shows until the next reload.
template<typename Before>
int byCreated(const QList<Document> &rows, const Document &document, Before before)
{
    const auto created = document.value(QStringLiteral("created"));
    if (!created)
        return int(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        const auto other = rows.at(row).value(QStringLiteral("created"));
        if (!other || before(*created, *other))
            return row;
    }
    return int(rows.size());
}

} // namespace

int byCreatedAscending(const QList<Document> &rows, const Document &document)
{
    return byCreated(rows, document, [](const Value &a, const Value &b) { return a < b; });
}

int byCreatedDescending(const QList<Document> &rows, const Document &document)
{
    return byCreated(rows, document, [](const Value &a, const Value &b) { return a > b; });
}

std::function<bool(const Document &, const Document &)> sameFields(QStringList keys)
{
    return [keys = std::move(keys)](const Document &row, const Document &document) {
        for (const QString &key : keys)
            if (row.value(key) != document.value(key))
                return false;
        return true;
    };
}

} // namespace live_rows

} // namespace orbel
