#include "ui/breakpoints.h"

#include <array>

namespace orbel {

namespace {
struct Breakpoint {
    double from;
    const char *name;
    bool scales;
};
constexpr double kMinimumWidth = 450;
constexpr std::array<Breakpoint, 5> kBreakpoints{{
    {450, "MOBILE", false},
    {800, "TABLET", true},
    {1000, "TABLET", true},
    {1200, "DESKTOP", false},
    {2460, "4K", true},
}};
} // namespace

LayoutFrame layoutFor(double windowWidth, double windowHeight)
{
    LayoutFrame frame;
    const Breakpoint *active = nullptr;
    for (const auto &bp : kBreakpoints)
        if (windowWidth >= bp.from)
            active = &bp;

    if (!active) {
        frame.name = QString();
        frame.scales = true;
        frame.logicalWidth = kMinimumWidth;
    } else {
        frame.name = QString::fromLatin1(active->name);
        frame.scales = active->scales;
        frame.logicalWidth = active->scales ? active->from : windowWidth;
    }
    frame.scale = windowWidth > 0 ? windowWidth / frame.logicalWidth : 1.0;
    frame.logicalHeight = frame.scale > 0 ? windowHeight / frame.scale : windowHeight;
    return frame;
}

} // namespace orbel
