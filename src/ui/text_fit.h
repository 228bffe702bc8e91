#pragma once

#include <QString>

namespace orbel {

// No text element shows more lines than this, nor lines past this many characters: a longer
// text ends in an ellipsis on the last line shown. It bounds the work a stored text of any
// length can cause a screen.
inline constexpr int kMostShownLines = 1000;
inline constexpr qsizetype kMostShownCharacters = 10000;

// What the shared text element has to fit: the face, the text and the room it is given.
struct TextFitRequest {
    QString family;
    int weight = 600;         // CSS-style weight, 100..900
    double letterSpacing = 0; // absolute, in logical pixels
    QString text;
    double width = 0;    // the room across; 0 or less leaves no room
    double height = -1;  // the room down; negative when the height is not bounded
    int maxLines = 2;    // at most kMostShownLines
    double maxSize = 14; // tried first
    double minSize = 9;  // never gone below
    // The element shows the lines past maxLines too (up to kMostShownLines) instead of cutting
    // the text at maxLines.
    bool showsEveryLine = false;
    // Lines break between words only: a word wider than the room does not fit at that size
    // (a label), instead of going on on the next line (running text).
    bool keepsWords = false;
};

struct TextFit {
    double size = 0; // the pixel size to draw at
    // Lines the text takes at that size, counted up to maxLines + 1: more than maxLines means
    // it does not fit, not how far it runs over.
    int lines = 0;
    bool fits = false; // false when even the smallest size overflows (the overflow rule applies)
    // The most lines the element shows at that size: maxLines (kMostShownLines when it shows
    // every line), or fewer when those would run past kMostShownCharacters.
    int shownLines = 0;
    // How much of the text, from its start, the element needs to draw what it shows: the lines
    // it shows and the one after (so it still knows the text goes on), or the whole text.
    qsizetype shownLength = 0;
};

// The largest size, from maxSize downwards in steps of 1, at which the text wraps into at most
// maxLines lines of the given width (and fits the height when it is bounded). When none fits the
// answer is minSize with fits == false; with no room at all nothing is laid out and lines is 0.
// A text longer than kMostShownCharacters never fits. Only as much of the text is laid out as
// the answer needs.
TextFit fitText(const TextFitRequest &request);

// Where laying out may stop: once the answer cannot change any more.
struct TextBounds {
    int lines = -1;        // past this many lines; negative leaves the count unbounded
    double height = -1;    // once the lines are higher than this; negative leaves it unbounded
    double widest = -1;    // once a line is wider than this; negative leaves it unbounded
    qsizetype length = -1; // once a line ends past this much of the text; negative leaves it unbounded
};

// How many lines the text wraps into at one pixel size, and how high they are together. With
// bounds the figures stop at the line that passes one of them (that line counted).
struct TextBlock {
    int lines = 0;
    double height = 0;
    double widest = 0;
    qsizetype end = 0;  // where the last line laid out ends in the text
    bool whole = false; // every line of the text was laid out
};
TextBlock layOutText(const QString &family, int weight, double letterSpacing, int pixelSize, const QString &text,
                     double width, const TextBounds &bounds = {}, bool keepsWords = false);

// The room the text takes unwrapped at one size (each line break starts a line), measured as far
// as a screen could use it: the lines kMostShownLines and kMostShownCharacters allow, and no
// wider than kWidestNatural.
inline constexpr double kWidestNatural = 16384;
TextBlock naturalBlock(const QString &family, int weight, double letterSpacing, int pixelSize, const QString &text);

} // namespace orbel
