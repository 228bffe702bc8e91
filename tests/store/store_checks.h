#pragma once

#include "backend/store/store_error.h"
#include "model/document.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace orbel::test {

// The StoreError that `run` throws, or nothing when it succeeds.
template<typename F>
std::optional<StoreError> storeFailure(F &&run)
{
    try {
        run();
    } catch (const StoreError &e) {
        return e;
    }
    return std::nullopt;
}

inline QStringList idsOf(const QList<Document> &docs)
{
    QStringList ids;
    for (const auto &d : docs)
        ids.append(d.id());
    return ids;
}

inline QStringList sortedIds(const QList<Document> &docs)
{
    QStringList ids = idsOf(docs);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace orbel::test
