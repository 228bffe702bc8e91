#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// How a column of fixed parts around one list shares the height it is given. The list takes
// its preferred height when there is room, shrinks towards its smallest useful height when there
// is not (it scrolls its own rows), and below that the whole column scrolls instead of letting
// its parts lie on one another.
struct ColumnFit {
    Q_GADGET
    QML_VALUE_TYPE(columnFit)
    Q_PROPERTY(double listHeight MEMBER listHeight)
    Q_PROPERTY(double contentHeight MEMBER contentHeight)
    Q_PROPERTY(double spare MEMBER spare)
    Q_PROPERTY(bool scrolls MEMBER scrolls)
public:
    double listHeight = 0;
    double contentHeight = 0; // the column's full height: the given height, or more when it scrolls
    double spare = 0;         // the room left over, for the flexible gap between the parts
    bool scrolls = false;     // the parts do not fit: the column scrolls

    friend bool operator==(const ColumnFit &, const ColumnFit &) = default;
};

// `available`: the column's height; `fixedParts`: the heights of everything but the list, added
// up; `preferredList` and `minimumList`: the list's heights at best and at least (a minimum above
// the preferred height counts as the preferred one).
ColumnFit fitColumn(double available, double fixedParts, double preferredList, double minimumList);

// A dialog box's height: its preferred share of the screen, grown to what its content needs on
// a short window but never past 90% of the screen (beyond that the content scrolls).
inline constexpr double kDialogMaximumShare = 0.9;
double dialogBoxHeight(double preferredHeight, double contentHeight, double screenHeight);

// The dashboard's side panels, from the heights of their fixed parts and of one row of their list.
// Assets: the list is 65% of the screen high, and keeps room for three assets before the whole
// section scrolls.
inline constexpr double kAssetsListShare = 0.65;
inline constexpr int kAssetsListMinimumRows = 3;
ColumnFit assetsSectionFit(double sectionHeight, double fixedParts, double screenHeight, double rowHeight);
// Notes: the message area is 55% of the screen high, and keeps room for the upload gauge (200
// high) that it shows while a file is being shared.
inline constexpr double kNotesAreaShare = 0.55;
inline constexpr double kNotesAreaMinimum = 200;
ColumnFit notesSectionFit(double contentHeight, double fixedParts, double screenHeight);

} // namespace orbel
