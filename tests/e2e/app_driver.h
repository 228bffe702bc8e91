#pragma once

#include "controllers/app_context.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace orbel {
class AuthController;
}

namespace orbel::test {

// The whole program on a context the test has prepared: the QML types, the session controller,
// Main.qml in its window, and the session ready after the first frame. The test then drives it
// with mouse and key events on items found by objectName.
class AppDriver {
public:
    explicit AppDriver(AppContext &context);
    ~AppDriver();

    QQuickWindow *window() const { return m_window; }
    AuthController *session() const { return m_session; }
    AppContext &context() const { return m_context; }

    // Every visible item of that name, pages and popups alike.
    QList<QQuickItem *> visibleItems(const QString &objectName) const;
    // The one visible item of that name, or nullptr when there is none or more than one.
    QQuickItem *item(const QString &objectName) const;

    // Whether a popup (drawer, menu) or a modal dialog of that name is fully open.
    bool drawerOpened(const QString &objectName) const;
    // Whether any popup or modal dialog is on screen, opened or still sliding or fading away (its
    // shade takes the clicks meant for the page until it has gone).
    bool anyPopupShown() const;

    // Waits until no page change is under way.
    void waitUntilSettled();

    // Makes the window the one that takes the keys (a test may drive two windows); clicks and
    // typing do it first.
    void activate();
    // Clicks the middle of the item, as a mouse would.
    void click(const QString &objectName);
    // Clicks the one visible item of that name whose accessible name is `accessibleName` (rows of
    // a list share their objectName).
    void click(const QString &objectName, const QString &accessibleName);
    // The visible item of that name with that accessible name, or nullptr.
    QQuickItem *itemNamed(const QString &objectName, const QString &accessibleName) const;

    // One node of the accessibility tree as assistive tools see it.
    struct AccessibleNode {
        int role;
        QString name;
        QString description;
        bool checked;
        bool invisible;
    };
    // Every node reachable from the window, depth first.
    QList<AccessibleNode> accessibleTree() const;
    // Turns the mouse wheel over the scroll area until the item lies wholly inside it.
    void wheelIntoView(const QString &objectName, const QString &scrollArea);
    // Clicks into an input box (or a bare text field) and types the text.
    void type(const QString &objectName, const QString &text);

    QStringList stack() const { return m_context.navigator.stack(); }
    // The titles of the snack bars shown so far.
    QStringList snackTitles() const;

private:
    // Every object of that name (any name when empty) in the window, items and popups alike.
    QList<QObject *> objectsNamed(const QString &objectName) const;

    AppContext &m_context;
    AuthController *m_session = nullptr;
    QQmlApplicationEngine m_engine;
    QPointer<QQuickWindow> m_window;
};

} // namespace orbel::test
