#include "ui/shadow_image_provider.h"

#include <QPainter>
#include <QQmlEngine>

#include <cmath>
#include <vector>

namespace orbel {

namespace {

constexpr auto kProviderId = "shadow";
// Larger shadows are no box shadows; the bound keeps a stray address from asking for a huge picture.
constexpr int kLargest = 200;
// A side of a box drawn at its own size is below the smallest box's, so never larger.
constexpr int kLargestSide = 2 * (2 * kLargest) + 2;

QUrl address(const QString &id)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QLatin1String(kProviderId));
    url.setPath(QLatin1Char('/') + id);
    return url;
}

// One pass of a normalised Gaussian kernel along rows (or columns) of an alpha plane.
void blurPass(std::vector<float> &plane, int width, int height, const std::vector<float> &kernel, bool alongRows)
{
    const int radius = int(kernel.size() / 2);
    std::vector<float> out(plane.size(), 0.f);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    for (int line = 0; line < lines; ++line) {
        for (int at = 0; at < length; ++at) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int from = at + k;
                if (from < 0 || from >= length)
                    continue;
                sum += kernel[k + radius] * plane[alongRows ? line * width + from : from * width + line];
            }
            out[alongRows ? line * width + at : at * width + line] = sum;
        }
    }
    plane.swap(out);
}

} // namespace

QImage ShadowNinePatch::draw(QSize boxSize) const
{
    const int m = margin();
    const QSize full = boxSize + QSize(2 * m, 2 * m);
    QImage outline(full, QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    {
        QPainter painter(&outline);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(m, m, boxSize.width(), boxSize.height()), cornerRadius, cornerRadius);
    }
    std::vector<float> alpha(size_t(full.width()) * full.height());
    for (int y = 0; y < full.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(outline.constScanLine(y));
        for (int x = 0; x < full.width(); ++x)
            alpha[size_t(y) * full.width() + x] = qAlpha(row[x]) / 255.f;
    }
    if (blurRadius > 0) {
        const double deviation = (blurRadius + 1.0) / 3.3333;
        std::vector<float> kernel(size_t(2 * blurRadius + 1));
        double total = 0;
        for (int k = -blurRadius; k <= blurRadius; ++k)
            total += kernel[k + blurRadius] = float(std::exp(-(k * k) / (2 * deviation * deviation)));
        for (float &w : kernel)
            w = float(w / total);
        blurPass(alpha, full.width(), full.height(), kernel, true);
        blurPass(alpha, full.width(), full.height(), kernel, false);
    }
    QImage shadow(full, QImage::Format_ARGB32_Premultiplied);
    const QRgb base = color.rgba();
    for (int y = 0; y < full.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < full.width(); ++x) {
            const float a = alpha[size_t(y) * full.width() + x] * qAlpha(base) / 255.f;
            row[x] = qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), int(std::lround(a * 255))));
        }
    }
    return shadow;
}

std::optional<ShadowNinePatch> ShadowNinePatch::fromId(const QString &id)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    bool cornerOk = false, blurOk = false;
    const int corner = parts[0].toInt(&cornerOk);
    const int blur = parts[1].toInt(&blurOk);
    const QColor color = QColor::fromString(QLatin1Char('#') + parts[2]);
    if (!cornerOk || !blurOk || corner < 0 || blur < 0 || corner > kLargest || blur > kLargest || !color.isValid())
        return std::nullopt;
    return ShadowNinePatch{corner, blur, color};
}

QString ShadowNinePatch::id() const
{
    // Without the "#", which would end an address's path.
    return QStringLiteral("%1/%2/%3").arg(cornerRadius).arg(blurRadius).arg(color.name(QColor::HexArgb).mid(1));
}

ShadowRequest ShadowRequest::forBox(const ShadowNinePatch &patch, QSizeF box)
{
    const int smallest = patch.smallestSide();
    const QSize own = box.toSize().expandedTo(QSize(0, 0));
    if (own.width() >= smallest && own.height() >= smallest)
        return ShadowRequest{patch, std::nullopt};
    return ShadowRequest{patch, QSize(std::min(own.width(), smallest), std::min(own.height(), smallest))};
}

std::optional<ShadowRequest> ShadowRequest::fromId(const QString &id)
{
    const int cut = id.count(QLatin1Char('/')) == 3 ? int(id.lastIndexOf(QLatin1Char('/'))) : -1;
    const auto patch = ShadowNinePatch::fromId(cut < 0 ? id : id.left(cut));
    if (!patch)
        return std::nullopt;
    if (cut < 0)
        return ShadowRequest{*patch, std::nullopt};
    const QStringList sides = id.mid(cut + 1).split(QLatin1Char('x'));
    bool widthOk = false, heightOk = false;
    const int width = sides.size() == 2 ? sides[0].toInt(&widthOk) : 0;
    const int height = sides.size() == 2 ? sides[1].toInt(&heightOk) : 0;
    if (!widthOk || !heightOk || width < 0 || height < 0 || width > kLargestSide || height > kLargestSide)
        return std::nullopt;
    return ShadowRequest{*patch, QSize(width, height)};
}

QString ShadowRequest::id() const
{
    return box ? QStringLiteral("%1/%2x%3").arg(patch.id()).arg(box->width()).arg(box->height()) : patch.id();
}

QSize ShadowRequest::borders() const
{
    const int smallest = patch.smallestSide();
    return QSize(!box || box->width() >= smallest ? patch.border() : 0,
                 !box || box->height() >= smallest ? patch.border() : 0);
}

ShadowImageProvider::ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ShadowImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    const auto request = ShadowRequest::fromId(id);
    QImage picture = request ? request->picture() : QImage();
    if (size)
        *size = picture.size();
    return picture;
}

Shadows::Shadows(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(QLatin1String(kProviderId)))
        engine->addImageProvider(QLatin1String(kProviderId), new ShadowImageProvider);
}

QUrl Shadows::source(int cornerRadius, int blurRadius, const QColor &color) const
{
    return address(ShadowNinePatch{cornerRadius, blurRadius, color}.id());
}

QUrl Shadows::sourceForBox(int cornerRadius, int blurRadius, const QColor &color, qreal width, qreal height) const
{
    return address(ShadowRequest::forBox({cornerRadius, blurRadius, color}, QSizeF(width, height)).id());
}

QSizeF Shadows::bordersForBox(int cornerRadius, int blurRadius, qreal width, qreal height) const
{
    return QSizeF(ShadowRequest::forBox({cornerRadius, blurRadius, {}}, QSizeF(width, height)).borders());
}

} // namespace orbel
