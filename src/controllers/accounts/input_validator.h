#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace orbel {

class SnackBars;

// The checks of the sign-up form. A failed check shows the validation snack bar itself.
class InputValidator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit InputValidator(SnackBars &snackBars, QObject *parent = nullptr);
    // On the program's snack bars, from the context start-up handed to the engine.
    static InputValidator *create(QQmlEngine *engine, QJSEngine *);

    // True when `value` has something besides surrounding white space; otherwise shows
    // "<fieldName> is empty".
    Q_INVOKABLE bool validateField(const QString &fieldName, const QString &value) const;
    // True when both, trimmed, are equal; otherwise shows "Confirm Password do not match".
    Q_INVOKABLE bool validatePassword(const QString &password, const QString &confirmation) const;

private:
    SnackBars &m_snackBars;
};

} // namespace orbel
