#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;

namespace orbel {

// The soft shadow of a rounded box as one small picture cut into nine parts: corners as drawn,
// edges and middle stretched to any box size. It is what a Gaussian blur of the box's outline
// gives (deviation (blur + 1) / 3.3333, taken over `blur` pixels on each side, as the graphical
// effects' drop shadow does), so every box of one kind shares one texture instead of blurring
// itself into a layer of its own.
struct ShadowNinePatch {
    int cornerRadius = 0;
    int blurRadius = 0;
    QColor color;

    // How far the shadow reaches past the box on each side.
    int margin() const { return blurRadius; }
    // The width of each of the picture's four borders: past them the shadow no longer changes
    // along the box's edges, so the middle may stretch.
    int border() const { return margin() + cornerRadius + blurRadius; }
    // The picture: both borders and a middle of two pixels.
    QSize size() const { return QSize(2 * border() + 2, 2 * border() + 2); }

    // The shadow of a box of `boxSize`, drawn whole (what the nine parts stand for), `margin()`
    // larger on each side.
    QImage draw(QSize boxSize) const;
    // The picture of size(): the shadow of the smallest box that has the nine parts.
    QImage picture() const { return draw(size() - QSize(2 * margin(), 2 * margin())); }
    // The smallest box that has the nine parts, on each side: two corners, two blurs and the
    // two pixels of the middle. A box at least that wide (or high) takes the parts stretched
    // along that side; a narrower one has no stretch there and is drawn at its own width.
    int smallestSide() const { return 2 * (cornerRadius + blurRadius) + 2; }

    // "<corner>/<blur>/<aarrggbb>"; nothing for another text.
    static std::optional<ShadowNinePatch> fromId(const QString &id);
    QString id() const;
};

// What a shadow address asks for: the nine parts, or for a box narrower or lower than the
// smallest that has them (`box` set) the shadow of a box as wide (or high) as that box on those
// sides, and as the smallest box on the others, so that it still stretches along them.
struct ShadowRequest {
    ShadowNinePatch patch;
    std::optional<QSize> box;

    // The picture for a box of that size.
    static ShadowRequest forBox(const ShadowNinePatch &patch, QSizeF box);
    // "<corner>/<blur>/<aarrggbb>" or "<corner>/<blur>/<aarrggbb>/<width>x<height>"; nothing for
    // another text.
    static std::optional<ShadowRequest> fromId(const QString &id);
    QString id() const;
    QImage picture() const { return box ? patch.draw(*box) : patch.picture(); }
    // The picture's border across its width (left and right) and its height (top and bottom):
    // the nine parts' border where it stretches, none where it is drawn at the box's own size.
    QSize borders() const;
};

// Gives ShadowRequest pictures at "image://shadow/<id>".
class ShadowImageProvider : public QQuickImageProvider {
public:
    ShadowImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// QML singleton "Shadows": installs the provider in the engine that creates it and gives a
// shadow's picture address and border width, for any box or for one box's size.
class Shadows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Shadows(QQmlEngine *engine);
    static Shadows *create(QQmlEngine *engine, QJSEngine *) { return new Shadows(engine); }
    Q_INVOKABLE QUrl source(int cornerRadius, int blurRadius, const QColor &color) const;
    Q_INVOKABLE int border(int cornerRadius, int blurRadius) const
    {
        return ShadowNinePatch{cornerRadius, blurRadius, {}}.border();
    }
    // The picture for a box of `width` x `height` (ShadowRequest::forBox), and its borders
    // (across the width, across the height).
    Q_INVOKABLE QUrl sourceForBox(int cornerRadius, int blurRadius, const QColor &color, qreal width,
                                  qreal height) const;
    Q_INVOKABLE QSizeF bordersForBox(int cornerRadius, int blurRadius, qreal width, qreal height) const;
};

} // namespace orbel
