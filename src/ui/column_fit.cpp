#include "ui/column_fit.h"

#include <algorithm>

namespace orbel {

namespace {
// Sizes come from fractions of the screen; a difference below this is rounding.
constexpr double kRounding = 0.5;
} // namespace

ColumnFit fitColumn(double available, double fixedParts, double preferredList, double minimumList)
{
    available = std::max(0.0, available);
    fixedParts = std::max(0.0, fixedParts);
    preferredList = std::max(0.0, preferredList);
    minimumList = std::clamp(minimumList, 0.0, preferredList);

    ColumnFit fit;
    fit.listHeight = std::clamp(available - fixedParts, minimumList, preferredList);
    const double needed = fixedParts + fit.listHeight;
    fit.scrolls = needed > available + kRounding;
    fit.contentHeight = fit.scrolls ? needed : available;
    fit.spare = std::max(0.0, fit.contentHeight - needed);
    return fit;
}

double dialogBoxHeight(double preferredHeight, double contentHeight, double screenHeight)
{
    const double limit = std::max(0.0, screenHeight * kDialogMaximumShare);
    return std::min(limit, std::max(preferredHeight, contentHeight));
}

ColumnFit assetsSectionFit(double sectionHeight, double fixedParts, double screenHeight, double rowHeight)
{
    return fitColumn(sectionHeight, fixedParts, screenHeight * kAssetsListShare, rowHeight * kAssetsListMinimumRows);
}

ColumnFit notesSectionFit(double contentHeight, double fixedParts, double screenHeight)
{
    return fitColumn(contentHeight, fixedParts, screenHeight * kNotesAreaShare, kNotesAreaMinimum);
}

} // namespace orbel
