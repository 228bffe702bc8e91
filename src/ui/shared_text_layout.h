#pragma once

#include <QObject>
#include <QString>

namespace orbel {

// How the shared text element (Txt.qml) draws a text in Montserrat with its defaults (no `font`,
// `maxLines`, `minFontSize`, `overflow`, `maxHeight` nor letter spacing given): what a plain Qt
// Quick Text needs to draw it the same, where the screen cannot wait for Txt and the modules it
// imports (the window's first frame).
struct SharedTextLayout {
    Q_GADGET
    Q_PROPERTY(QString family MEMBER family)
    Q_PROPERTY(int pixelSize MEMBER pixelSize)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(int shownLines MEMBER shownLines)
    Q_PROPERTY(QString shownText MEMBER shownText)
public:
    QString family;    // the face of that weight among those loaded so far
    int pixelSize = 0; // the size it fits at, from `size` down to `size` - 5
    double width = 0;  // its width on one line, bounded by the room its parent gives it
    int shownLines = 0;
    QString shownText; // the start of the text that holds what it shows

    friend bool operator==(const SharedTextLayout &, const SharedTextLayout &) = default;
};

// `room` is the parent's width (0 or less: no bound); `size` and `weight` as Txt takes them.
SharedTextLayout sharedTextLayout(const QString &text, double size, int weight, double room);

} // namespace orbel
