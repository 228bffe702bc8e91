#include "ui/svg_image_provider.h"

#include <QMutex>
#include <QPainter>
#include <QQmlEngine>
#include <QSvgRenderer>
#include <QtConcurrent>

#include <optional>

namespace orbel {

namespace {

const QString kProviderId = QStringLiteral("svg");

struct Drawing {
    QImage image;
    QSize natural;
};

Drawing draw(const QString &id, const QSize &requestedSize)
{
    QSvgRenderer renderer(QStringLiteral(":/") + id);
    const QSize natural = renderer.isValid() ? renderer.defaultSize() : QSize();
    if (natural.isEmpty())
        return {{}, natural};
    QSize target = natural;
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        target = requestedSize;
    else if (requestedSize.width() > 0)
        target =
            QSize(requestedSize.width(), qRound(qreal(natural.height()) * requestedSize.width() / natural.width()));
    else if (requestedSize.height() > 0)
        target =
            QSize(qRound(qreal(natural.width()) * requestedSize.height() / natural.height()), requestedSize.height());
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return {image, natural};
}

// Drawings started ahead and not taken yet.
struct Ahead {
    QString id;
    QSize requestedSize;
    QFuture<Drawing> drawing;
};
QMutex aheadMutex;
QList<Ahead> ahead;

std::optional<QFuture<Drawing>> takeAhead(const QString &id, const QSize &requestedSize)
{
    const QMutexLocker lock(&aheadMutex);
    for (qsizetype i = 0; i < ahead.size(); ++i) {
        if (ahead[i].id == id && ahead[i].requestedSize == requestedSize)
            return ahead.takeAt(i).drawing;
    }
    return std::nullopt;
}

} // namespace

SvgImageProvider::SvgImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SvgImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const auto early = takeAhead(id, requestedSize);
    const Drawing drawing = early ? early->result() : draw(id, requestedSize);
    if (size)
        *size = drawing.natural;
    return drawing.image;
}

void SvgImageProvider::drawAhead(const QString &id, const QSize &requestedSize)
{
    QFuture<Drawing> drawing = QtConcurrent::run(draw, id, requestedSize);
    const QMutexLocker lock(&aheadMutex);
    ahead.append({id, requestedSize, std::move(drawing)});
}

void installSvgImageProvider(QQmlEngine &engine)
{
    if (!engine.imageProvider(kProviderId))
        engine.addImageProvider(kProviderId, new SvgImageProvider);
}

QUrl svgImageSource(const QString &resource)
{
    QString path = resource;
    if (path.startsWith(QLatin1String("qrc:")))
        path.remove(0, 4);
    else if (path.startsWith(QLatin1Char(':')))
        path.remove(0, 1);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(kProviderId);
    url.setPath(QLatin1Char('/') + path);
    return url;
}

SvgImages::SvgImages(QQmlEngine *engine)
{
    if (engine)
        installSvgImageProvider(*engine);
}

} // namespace orbel
