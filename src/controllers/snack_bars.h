#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

#include <functional>
#include <utility>

namespace orbel {

// The program's snack bars. Showing one returns at once; the QML host lays it out and times it.
class SnackBars : public QObject {
    Q_OBJECT
public:
    enum Kind { Success, Error, Validation };
    Q_ENUM(Kind)

    using QObject::QObject;

    Q_INVOKABLE void getSuccessSnackBar(const QString &text) { show(Success, text, QString()); }
    Q_INVOKABLE void getErrorSnackBar(const QString &text) { show(Error, text, QString()); }
    // The sign-up checks' messages: title "Error", the text as the second line.
    Q_INVOKABLE void showValidation(const QString &text) { show(Validation, QStringLiteral("Error"), text); }

    // A snack bar with one action (a button such as "Undo") that stays `displayMs`. The action
    // runs at most once, and only while its bar shows: a later snack bar replaces it.
    void offerAction(Kind kind, const QString &title, const QString &actionLabel, std::function<void()> action,
                     int displayMs)
    {
        m_history.append({kind, title, QString(), actionLabel});
        m_action = std::move(action);
        Q_EMIT shownWithAction(kind, title, actionLabel, ++m_actionId, displayMs);
    }
    // The action of the bar `actionId`, pressed (its button or its key); nothing once it has gone.
    Q_INVOKABLE void triggerAction(int actionId)
    {
        if (actionId != m_actionId || !m_action)
            return;
        const std::function<void()> action = std::exchange(m_action, nullptr);
        action();
    }
    // The bar `actionId` has gone: its action can no longer run.
    Q_INVOKABLE void dropAction(int actionId)
    {
        if (actionId == m_actionId)
            m_action = nullptr;
    }
    // The id of the bar whose action can still run, or 0.
    int pendingActionId() const { return m_action ? m_actionId : 0; }

    struct Shown {
        Kind kind;
        QString title;
        QString message;
        QString action = {};
    };
    // Every snack bar requested so far, oldest first (read by tests and the accessibility layer).
    const QList<Shown> &history() const { return m_history; }

Q_SIGNALS:
    void shown(int kind, const QString &title, const QString &message);
    void shownWithAction(int kind, const QString &title, const QString &actionLabel, int actionId, int displayMs);

private:
    void show(Kind kind, const QString &title, const QString &message)
    {
        m_history.append({kind, title, message});
        m_action = nullptr;
        Q_EMIT shown(kind, title, message);
    }
    QList<Shown> m_history;
    std::function<void()> m_action;
    int m_actionId = 0;
};

// QML singleton "SnackBars": the program's own, from the context start-up handed to the engine
// (Qt 6.4 would make a fresh one of a default-constructible type, so the singleton is named here).
struct SnackBarsSingleton {
    Q_GADGET
    QML_FOREIGN(orbel::SnackBars)
    QML_NAMED_ELEMENT(SnackBars)
    QML_SINGLETON
public:
    static SnackBars *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace orbel
