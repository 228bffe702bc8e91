#pragma once

#include <QString>

namespace orbel {

// What the shared text element has to fit: the face, the text and the room it is given.
struct TextFitRequest {
    QString family;
    int weight = 600;         // CSS-style weight, 100..900
    double letterSpacing = 0; // absolute, in logical pixels
    QString text;
    double width = 0;   // the room across; 0 or less leaves no room
    double height = -1; // the room down; negative when the height is not bounded
    int maxLines = 2;
    double maxSize = 14; // tried first
    double minSize = 9;  // never gone below
};

struct TextFit {
    double size = 0;   // the pixel size to draw at
    int lines = 0;     // lines the whole text takes at that size
    bool fits = false; // false when even the smallest size overflows (the overflow rule applies)
};

// The largest size, from maxSize downwards in steps of 1, at which the text wraps into at most
// maxLines lines of the given width (and fits the height when it is bounded). When none fits the
// answer is minSize with fits == false; with no room at all nothing is laid out and lines is 0.
TextFit fitText(const TextFitRequest &request);

// How many lines the text wraps into at one pixel size, and how high they are together.
struct TextBlock {
    int lines = 0;
    double height = 0;
    double widest = 0;
};
TextBlock layOutText(const QString &family, int weight, double letterSpacing, int pixelSize, const QString &text,
                     double width);

} // namespace orbel
