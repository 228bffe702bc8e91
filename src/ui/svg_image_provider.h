#pragma once

#include <QObject>
#include <QQuickImageProvider>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace orbel {

// Draws an embedded SVG with QSvgRenderer, at "image://svg/<resource path>". A plain qrc: source
// makes Qt Quick load every image-format plugin to find one for the file; the splash logo is in
// the first frame, so it is drawn without that search. Still synchronous.
class SvgImageProvider : public QQuickImageProvider {
public:
    SvgImageProvider();
    // The image at `requestedSize` (a zero side keeps the aspect ratio), else at the file's own
    // size; a null image when the resource is missing or not an SVG.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Starts drawing `id` at `requestedSize` on a worker thread, for a first frame that should
    // not wait for it: the next request for exactly that picture, from any provider, takes it.
    static void drawAhead(const QString &id, const QSize &requestedSize);
};

// Puts the provider in `engine`, once.
void installSvgImageProvider(QQmlEngine &engine);

// The provider's address for an embedded SVG: "qrc:/assets/svgs/logo.svg" (or ":/assets/...")
// -> "image://svg/assets/svgs/logo.svg".
QUrl svgImageSource(const QString &resource);

// QML singleton "SvgImages": installs the provider in the engine that creates it and gives the
// provider's address for an embedded SVG.
class SvgImages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SvgImages(QQmlEngine *engine);
    static SvgImages *create(QQmlEngine *engine, QJSEngine *) { return new SvgImages(engine); }
    // svgImageSource().
    Q_INVOKABLE QUrl source(const QString &resource) const { return svgImageSource(resource); }
};

} // namespace orbel
