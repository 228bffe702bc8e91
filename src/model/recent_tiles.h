#pragma once

namespace orbel {

// How many project tiles the home screen's strip shows for `entries` projects on a screen
// `screenWidth` logical pixels wide. Each width range includes its upper bound and excludes its
// lower one; with no entries, or at 600 and below, there are none.
int itemCount(int entries, double screenWidth);

// The home screen offers "See all" from this many entries on, at every width.
inline constexpr int kSeeAllFrom = 6;
inline bool showsSeeAll(int entries)
{
    return entries >= kSeeAllFrom;
}

} // namespace orbel
