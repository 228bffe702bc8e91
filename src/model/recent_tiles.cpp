#include "model/recent_tiles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbel {

namespace {

// For each count of entries (1 to 5, where 5 stands for 5 or more), the widths above which the
// strip holds 1, 2, 3, 4 and 5 tiles. A count never shows more tiles than it has entries; the
// thresholds of the missing tiles are never passed.
constexpr double kNever = 1e300;
constexpr std::array<std::array<double, 5>, 5> kAbove = {{
    {600, kNever, kNever, kNever, kNever},
    {600, 800, kNever, kNever, kNever},
    {600, 800, 1500, kNever, kNever},
    {600, 800, 1200, 1500, kNever},
    {600, 800, 1200, 1800, 2200},
}};

} // namespace

int itemCount(int entries, double screenWidth)
{
    if (entries <= 0)
        return 0;
    const auto &above = kAbove[std::min(entries, 5) - 1];
    int tiles = 0;
    for (double threshold : above) {
        if (screenWidth > threshold)
            ++tiles;
    }
    return tiles;
}

double stripWidth(int tiles, double screenWidth, bool seeAll)
{
    if (screenWidth < 600)
        return 0;
    const double natural = screenWidth * 0.55;
    const auto whole = [](int k) { return k * kStripTile + (k - 1) * kStripSpacing; };
    if (tiles <= 0 || whole(tiles) <= natural)
        return natural;
    // The band is 90% of the screen; "See all" and its gap take their share of it.
    const double room = screenWidth * 0.9 - (seeAll ? kSeeAllTile + kStripSpacing : 0);
    if (whole(tiles) <= room)
        return whole(tiles);
    const int fit =
        std::max(1, int(std::floor((std::min(natural, room) + kStripSpacing) / (kStripTile + kStripSpacing))));
    return whole(std::min(fit, tiles));
}

} // namespace orbel

namespace orbel {

GridCells projectGrid(double width)
{
    if (width <= 0)
        return {1, 0};
    const int columns = std::max(1, int(std::ceil((width + kGridSpacing) / (kGridMaxCell + kGridSpacing))));
    return {columns, std::max(0.0, (width - kGridSpacing * (columns - 1)) / columns)};
}

} // namespace orbel
