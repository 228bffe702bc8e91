#pragma once

#include "controllers/navigator.h"
#include "controllers/snack_bars.h"

#include <QStringList>

namespace orbel::test {

// Writes every navigation the navigator is asked for into `log`, in order: "push RecentProjects",
// "replaceAll AuthScreen".
inline void recordNavigations(Navigator &navigator, QStringList &log)
{
    QObject::connect(&navigator, &Navigator::pushRequested,
                     [&log](const QString &page, const QVariantMap &) { log.append(QStringLiteral("push ") + page); });
    QObject::connect(&navigator, &Navigator::replaceAllRequested, [&log](const QString &page, const QVariantMap &) {
        log.append(QStringLiteral("replaceAll ") + page);
    });
}

// The titles of the snack bars of one kind shown so far, in order.
inline QStringList snackTitles(const SnackBars &snackBars, SnackBars::Kind kind)
{
    QStringList out;
    for (const auto &shown : snackBars.history())
        if (shown.kind == kind)
            out.append(shown.title);
    return out;
}

} // namespace orbel::test
