#pragma once

#include "model/recent_tiles.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The home screen's tile rules for QML (singleton "RecentProjectsRules").
class RecentProjectsRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE int itemCount(int entries, double screenWidth) const { return orbel::itemCount(entries, screenWidth); }
    Q_INVOKABLE bool showsSeeAll(int entries) const { return orbel::showsSeeAll(entries); }
    Q_INVOKABLE double stripWidth(int tiles, double screenWidth, bool seeAll) const
    {
        return orbel::stripWidth(tiles, screenWidth, seeAll);
    }
    // The side of one square cell of the all-projects grid `width` wide.
    Q_INVOKABLE double gridCellExtent(double width) const { return projectGrid(width).extent; }
};

} // namespace orbel
