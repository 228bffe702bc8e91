#include "controllers/live_entries.h"

#include <QHash>
#include <QSet>

#include <algorithm>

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
        if (!lists.at(l).sameEntry || !lists.at(l).model->hasRowsWithoutId())
            continue;
        const QList<Document> &rows = lists.at(l).model->documents();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).id().isEmpty() && lists.at(l).sameEntry(rows.at(row), document))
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
    Place at = findById(lists, document.id());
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
    const int row = list.order.rowFor ? list.order.rowFor(*list.model, document) : list.model->count();
    list.model->insert(row, document);
}

void drop(const QList<LiveList> &lists, const QString &id)
{
    if (const Place at = findById(lists, id); at.list >= 0)
        lists.at(at.list).model->removeAt(at.row);
}

// The documents of an initial report that are already in their list: set where they are, in one
// pass over the rows, before the rest change any row's place. What is left is returned.
QList<DocumentChange> setInPlace(const QList<LiveList> &lists, const QList<DocumentChange> &changes)
{
    QHash<QString, Place> places;
    for (int l = 0; l < lists.size(); ++l) {
        const QList<Document> &rows = lists.at(l).model->documents();
        for (int row = 0; row < rows.size(); ++row)
            if (!rows.at(row).id().isEmpty())
                places.insert(rows.at(row).id(), {l, row});
    }
    QList<DocumentChange> rest;
    for (const DocumentChange &change : changes) {
        const auto at = places.constFind(change.document.id());
        if (change.kind != DocumentChange::Kind::Removed && at != places.cend()
            && at->list == listFor(lists, change.document))
            lists.at(at->list).model->set(at->row, change.document);
        else
            rest.append(change);
    }
    return rest;
}

// An initial report for lists that are all empty: each list takes its documents in one change.
void fill(const QList<LiveList> &lists, const QList<DocumentChange> &changes)
{
    QList<QList<Document>> rows(lists.size());
    for (const DocumentChange &change : changes)
        if (change.kind != DocumentChange::Kind::Removed)
            rows[listFor(lists, change.document)].append(change.document);
    for (int l = 0; l < lists.size(); ++l) {
        // Reports mostly come in the list's order already.
        if (const auto &before = lists.at(l).order.before;
            before && !std::is_sorted(rows[l].begin(), rows[l].end(), before))
            std::stable_sort(rows[l].begin(), rows[l].end(), before);
        lists.at(l).model->replace(rows.at(l));
    }
}

bool allEmpty(const QList<LiveList> &lists)
{
    return std::all_of(lists.begin(), lists.end(), [](const LiveList &list) { return list.model->count() == 0; });
}

} // namespace

void applyChanges(const QList<LiveList> &lists, const QList<DocumentChange> &changes, bool initial)
{
    if (lists.isEmpty())
        return;
    const bool canFill = std::all_of(lists.begin(), lists.end(),
                                     [](const LiveList &list) { return !list.order.rowFor || list.order.before; });
    if (initial && canFill && allEmpty(lists)) {
        fill(lists, changes);
        return;
    }
    QList<DocumentChange> rest = changes;
    if (initial) {
        QSet<QString> stored;
        stored.reserve(changes.size());
        for (const DocumentChange &change : changes)
            stored.insert(change.document.id());
        for (const LiveList &list : lists)
            list.model->removeIf(
                [&](const Document &row) { return !row.id().isEmpty() && !stored.contains(row.id()); });
        rest = setInPlace(lists, changes);
    }
    const auto &overtaken = lists.first().overtaken;
    for (const DocumentChange &change : std::as_const(rest)) {
        if (change.kind == DocumentChange::Kind::Removed)
            drop(lists, change.document.id());
        else if (initial || !overtaken || !overtaken(change.document))
            put(lists, change.document);
    }
}

namespace live_rows {

const RowOrder byId{
    [](const StoredEntriesModel &list, const Document &document) { return list.firstRowAfter(document.id()); },
    [](const Document &a, const Document &b) { return a.id() < b.id(); }};

namespace {

// A document without "created" sorts after every one that has it, as it is absent from the
// ordered reads; it still shows until the next reload.
template<typename Before>
RowOrder byCreated(Before before)
{
    return {[before](const StoredEntriesModel &list, const Document &document) {
                const QList<Document> &rows = list.documents();
                const auto created = document.value(QStringLiteral("created"));
                if (!created)
                    return int(rows.size());
                for (int row = 0; row < rows.size(); ++row) {
                    const auto other = rows.at(row).value(QStringLiteral("created"));
                    if (!other || before(*created, *other))
                        return row;
                }
                return int(rows.size());
            },
            [before](const Document &a, const Document &b) {
                const auto first = a.value(QStringLiteral("created"));
                const auto second = b.value(QStringLiteral("created"));
                return first && (!second || before(*first, *second));
            }};
}

} // namespace

const RowOrder byCreatedAscending = byCreated([](const Value &a, const Value &b) { return a < b; });
const RowOrder byCreatedDescending = byCreated([](const Value &a, const Value &b) { return a > b; });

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
