#include "backend/desktop/url_opener.h"

#include "backend/desktop/link_policy.h"

#include <QDesktopServices>

namespace orbel {

UrlOpener::UrlOpener(QObject *parent)
    : UrlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); }, parent)
{
}

UrlOpener::UrlOpener(OpenFunction open, QObject *parent) : QObject(parent), m_open(std::move(open)) {}

bool UrlOpener::canOpen(const QString &address) const
{
    return canOpen(QUrl(address));
}

bool UrlOpener::canOpen(const QUrl &url) const
{
    return mayOpen(url);
}

bool UrlOpener::open(const QString &address)
{
    return open(QUrl(address));
}

bool UrlOpener::open(const QUrl &url)
{
    if (!mayOpen(url) || !m_open)
        return false;
    return m_open(url);
}

} // namespace orbel
