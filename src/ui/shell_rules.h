#pragma once

#include "ui/text_fit.h"
#include "ui/widget_rules.h"

#include <QObject>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The shared widgets' rules for QML (singleton "ShellRules"): text fitting and sizes.
class ShellRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // {size, lines, fits, shownLines, shownText, cut}; height < 0 leaves the height unbounded;
    // keepsWords breaks lines between words only (see TextFitRequest).
    // shownText is the start of the text that holds the shownLines lines the element shows and
    // the next (the whole text when it is short enough); cut tells whether it is shorter.
    Q_INVOKABLE QVariantMap fitText(const QString &family, int weight, double letterSpacing, const QString &text,
                                    double width, double height, int maxLines, double maxSize, double minSize,
                                    bool showsEveryLine, bool keepsWords = false) const
    {
        const TextFit fit = orbel::fitText({family, weight, letterSpacing, text, width, height, maxLines, maxSize,
                                            minSize, showsEveryLine, keepsWords});
        return {{QStringLiteral("size"), fit.size},
                {QStringLiteral("lines"), fit.lines},
                {QStringLiteral("fits"), fit.fits},
                {QStringLiteral("shownLines"), fit.shownLines},
                {QStringLiteral("shownText"), text.left(fit.shownLength)},
                {QStringLiteral("cut"), fit.shownLength < text.size()}};
    }
    // The room the text takes unwrapped at one size (each line break starts a line), as far as
    // a screen can use it: see naturalBlock.
    Q_INVOKABLE QSizeF naturalSize(const QString &family, int weight, double letterSpacing, double size,
                                   const QString &text) const
    {
        const TextBlock block = naturalBlock(family, weight, letterSpacing, std::max(1, int(size + 0.5)), text);
        return {block.widest, block.height};
    }
    Q_INVOKABLE int defaultMaxLines(double width) const { return orbel::defaultMaxLines(width); }
    Q_INVOKABLE bool isDesktop(double screenWidth) const { return orbel::isDesktopWidth(screenWidth); }
    Q_INVOKABLE double popUpFieldWidth(double screenWidth) const { return orbel::popUpFieldWidth(screenWidth); }
    Q_INVOKABLE QString requiredFieldMessage(const QString &text) const { return orbel::requiredFieldMessage(text); }
    // Takes a PointerDevice.DeviceType value.
    Q_INVOKABLE bool dragsScrollArea(int deviceType) const
    {
        return orbel::dragsScrollArea(QInputDevice::DeviceType(deviceType));
    }
};

} // namespace orbel
