#pragma once

#include "controllers/accounts/auth_controller.h"
#include "controllers/accounts/input_validator.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The sign-in screen's rules: which of its three boxes shows, and what each button sends to the
// session. The screen makes one (QML type "AuthScreenState") and gives it the session controller
// and the validator.
class AuthScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showLogin READ showLogin NOTIFY boxChanged)
    Q_PROPERTY(bool showSignup READ showSignup NOTIFY boxChanged)
    // "login", "signup" or "reset".
    Q_PROPERTY(QString currentBox READ currentBox NOTIFY boxChanged)
    Q_PROPERTY(orbel::AuthController *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(orbel::InputValidator *validator READ validator WRITE setValidator NOTIFY validatorChanged)
public:
    using QObject::QObject;

    bool showLogin() const { return m_showLogin; }
    bool showSignup() const { return m_showSignup; }
    QString currentBox() const;

    AuthController *session() const { return m_session; }
    void setSession(AuthController *session);
    InputValidator *validator() const { return m_validator; }
    void setValidator(InputValidator *validator);

    Q_INVOKABLE void showLoginBox() { setBox(true, false); }
    Q_INVOKABLE void showSignupBox() { setBox(false, true); }
    Q_INVOKABLE void showResetBox() { setBox(false, false); }

    // "Login Now": the address and the password without surrounding white space, unchecked.
    Q_INVOKABLE void logIn(const QString &email, const QString &password) const;
    // "Signup": the name, then the address must hold more than white space, then the password must
    // match its confirmation (both trimmed); the first failed check shows its message and stops.
    // Then the account is made with the trimmed address and password and the name as typed.
    // Returns whether the account creation was started.
    Q_INVOKABLE bool signUp(const QString &name, const QString &email, const QString &password,
                            const QString &confirmation) const;
    // "Proceed" of the reset box: the address without surrounding white space.
    Q_INVOKABLE void resetPassword(const QString &email) const;

Q_SIGNALS:
    void boxChanged();
    void sessionChanged();
    void validatorChanged();

private:
    void setBox(bool showLogin, bool showSignup);

    bool m_showLogin = true;
    bool m_showSignup = false;
    QPointer<AuthController> m_session;
    QPointer<InputValidator> m_validator;
};

} // namespace orbel
