#pragma once

namespace orbel {

// How many project tiles the home screen's strip shows for `entries` projects on a screen
// `screenWidth` logical pixels wide. Each width range includes its upper bound and excludes its
// lower one; with no entries, or at 600 and below, there are none.
int itemCount(int entries, double screenWidth);

// The strip's width for `tiles` tiles on a screen `screenWidth` wide: 55% of the screen (none at
// 600 and below), unless its last tile would then be cut: the strip then widens to hold every
// tile whole as far as the band has room beside "See all" (`seeAll`), and where even that is too
// little it narrows to the whole tiles that fit, the rest a scroll away.
inline constexpr double kStripTile = 250;
inline constexpr double kStripSpacing = 15;
inline constexpr double kSeeAllTile = 230;
double stripWidth(int tiles, double screenWidth, bool seeAll);

// The home screen offers "See all" from this many entries on, at every width.
inline constexpr int kSeeAllFrom = 6;
inline bool showsSeeAll(int entries)
{
    return entries >= kSeeAllFrom;
}

} // namespace orbel

namespace orbel {

// The all-projects grid: square cells at most kGridMaxCell wide, kGridSpacing apart, as many
// columns as fit `width`, stretched to fill it.
inline constexpr double kGridMaxCell = 200;
inline constexpr double kGridSpacing = 30;
struct GridCells {
    int columns = 1;
    double extent = 0;
};
GridCells projectGrid(double width);

} // namespace orbel
