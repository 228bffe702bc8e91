#pragma once

#include <QObject>
#include <QString>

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

} // namespace orbel
