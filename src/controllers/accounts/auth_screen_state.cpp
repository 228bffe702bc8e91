#include "controllers/accounts/auth_screen_state.h"

#include "controllers/accounts/auth_controller.h"
#include "controllers/accounts/input_validator.h"

namespace orbel {

QString AuthScreenState::currentBox() const
{
    if (m_showLogin)
        return QStringLiteral("login");
    return m_showSignup ? QStringLiteral("signup") : QStringLiteral("reset");
}

void AuthScreenState::setSession(AuthController *session)
{
    if (m_session == session)
        return;
    m_session = session;
    Q_EMIT sessionChanged();
}

void AuthScreenState::setValidator(InputValidator *validator)
{
    if (m_validator == validator)
        return;
    m_validator = validator;
    Q_EMIT validatorChanged();
}

void AuthScreenState::setBox(bool showLogin, bool showSignup)
{
    if (m_showLogin == showLogin && m_showSignup == showSignup)
        return;
    m_showLogin = showLogin;
    m_showSignup = showSignup;
    Q_EMIT boxChanged();
}

void AuthScreenState::logIn(const QString &email, const QString &password) const
{
    if (m_session)
        m_session->login(email.trimmed(), password.trimmed());
}

bool AuthScreenState::signUp(const QString &name, const QString &email, const QString &password,
                             const QString &confirmation) const
{
    if (!m_validator || !m_session)
        return false;
    if (!m_validator->validateField(QStringLiteral("Name"), name.trimmed()))
        return false;
    if (!m_validator->validateField(QStringLiteral("Email"), email.trimmed()))
        return false;
    if (!m_validator->validatePassword(password, confirmation))
        return false;
    m_session->registerUser(email.trimmed(), name, password.trimmed());
    return true;
}

void AuthScreenState::resetPassword(const QString &email) const
{
    if (m_session)
        m_session->resetPassword(email.trimmed());
}

} // namespace orbel
