#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

namespace orbel {

// Opens links in the system's default browser. Only web addresses are handed over (see mayOpen);
// anything else is refused without asking the system.
class UrlOpener : public QObject {
    Q_OBJECT
public:
    // Hands an address to the system; returns whether the system accepted it.
    using OpenFunction = std::function<bool(const QUrl &)>;

    // The default opens through QDesktopServices.
    explicit UrlOpener(QObject *parent = nullptr);
    explicit UrlOpener(OpenFunction open, QObject *parent = nullptr);

    // Whether `address` is a link this program opens.
    Q_INVOKABLE bool canOpen(const QString &address) const;
    bool canOpen(const QUrl &url) const;

    // Opens `address` when it may be opened; returns whether it was handed to the browser.
    Q_INVOKABLE bool open(const QString &address);
    bool open(const QUrl &url);

private:
    OpenFunction m_open;
};

} // namespace orbel
