#pragma once

#include "ui/breakpoints.h"
#include "ui/column_fit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The breakpoint rule and the column fitting rules for QML (singleton "LayoutRules").
class LayoutRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE orbel::LayoutFrame frameFor(double windowWidth, double windowHeight) const
    {
        return layoutFor(windowWidth, windowHeight);
    }
    Q_INVOKABLE orbel::ColumnFit fitColumn(double available, double fixedParts, double preferredList,
                                           double minimumList) const
    {
        return orbel::fitColumn(available, fixedParts, preferredList, minimumList);
    }
    Q_INVOKABLE double dialogBoxHeight(double preferredHeight, double contentHeight, double screenHeight) const
    {
        return orbel::dialogBoxHeight(preferredHeight, contentHeight, screenHeight);
    }
    Q_INVOKABLE orbel::ColumnFit assetsSectionFit(double sectionHeight, double fixedParts, double screenHeight,
                                                  double rowHeight) const
    {
        return orbel::assetsSectionFit(sectionHeight, fixedParts, screenHeight, rowHeight);
    }
    Q_INVOKABLE orbel::ColumnFit notesSectionFit(double contentHeight, double fixedParts, double screenHeight) const
    {
        return orbel::notesSectionFit(contentHeight, fixedParts, screenHeight);
    }
};

} // namespace orbel
