#include "ui/svg_image_provider.h"

#include <QPainter>
#include <QQmlEngine>
#include <QSvgRenderer>

namespace orbel {

namespace {
const QString kProviderId = QStringLiteral("svg");
} // namespace

SvgImageProvider::SvgImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SvgImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QSvgRenderer renderer(QStringLiteral(":/") + id);
    const QSize natural = renderer.isValid() ? renderer.defaultSize() : QSize();
    if (size)
        *size = natural;
    if (natural.isEmpty())
        return {};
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
    return image;
}

SvgImages::SvgImages(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(kProviderId))
        engine->addImageProvider(kProviderId, new SvgImageProvider);
}

QUrl SvgImages::source(const QString &resource) const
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

} // namespace orbel
