#pragma once

#include "controllers/engine_instances.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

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

    struct Shown {
        Kind kind;
        QString title;
        QString message;
    };
    // Every snack bar requested so far, oldest first (read by tests and the accessibility layer).
    const QList<Shown> &history() const { return m_history; }

Q_SIGNALS:
    void shown(int kind, const QString &title, const QString &message);

private:
    void show(Kind kind, const QString &title, const QString &message)
    {
        m_history.append({kind, title, message});
        Q_EMIT shown(kind, title, message);
    }
    QList<Shown> m_history;
};

// QML singleton "SnackBars": the program's own, as start-up provided it to the engine (Qt 6.4 would
// make a fresh one of a default-constructible type, so the singleton is named here).
struct SnackBarsSingleton {
    Q_GADGET
    QML_FOREIGN(orbel::SnackBars)
    QML_NAMED_ELEMENT(SnackBars)
    QML_SINGLETON
public:
    static SnackBars *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineInstances::instanceFor<SnackBars>(engine);
    }
};

} // namespace orbel
