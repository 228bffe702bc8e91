#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace orbel {

// The navigation stack as controllers see it. The root QML page stack performs the requests and
// reports the stack back through setStack(), so controllers and tests can read it.
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
public:
    using QObject::QObject;

    QStringList stack() const { return m_stack; }
    QString top() const { return m_stack.isEmpty() ? QString() : m_stack.last(); }

    // Pages are named by their QML type ("AuthScreen", "RecentProjects").
    Q_INVOKABLE void push(const QString &page, const QVariantMap &properties = {});
    // Removes every page and shows this one alone.
    Q_INVOKABLE void replaceAll(const QString &page, const QVariantMap &properties = {});
    Q_INVOKABLE void pop();

    // Called by the view after every change of the stack.
    Q_INVOKABLE void setStack(const QStringList &pages);

Q_SIGNALS:
    void pushRequested(const QString &page, const QVariantMap &properties);
    void replaceAllRequested(const QString &page, const QVariantMap &properties);
    void popRequested();
    void stackChanged();

private:
    QStringList m_stack;
};

// QML singleton "Navigator": the program's own, from the context start-up handed to the engine
// (Qt 6.4 would make a fresh one of a default-constructible type, so the singleton is named here).
struct NavigatorSingleton {
    Q_GADGET
    QML_FOREIGN(orbel::Navigator)
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON
public:
    static Navigator *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace orbel
