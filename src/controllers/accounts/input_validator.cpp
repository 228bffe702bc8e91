#include "controllers/accounts/input_validator.h"

#include "controllers/app_context.h"
#include "controllers/engine_context.h"
#include "controllers/snack_bars.h"

namespace orbel {

InputValidator *InputValidator::create(QQmlEngine *engine, QJSEngine *)
{
    EngineContext *context = EngineContext::of(engine, "InputValidator");
    return context ? new InputValidator(context->app().snackBars) : nullptr;
}

InputValidator::InputValidator(SnackBars &snackBars, QObject *parent) : QObject(parent), m_snackBars(snackBars) {}

bool InputValidator::validateField(const QString &fieldName, const QString &value) const
{
    if (!value.trimmed().isEmpty())
        return true;
    m_snackBars.showValidation(fieldName + QStringLiteral(" is empty"));
    return false;
}

bool InputValidator::validatePassword(const QString &password, const QString &confirmation) const
{
    if (password.trimmed() == confirmation.trimmed())
        return true;
    m_snackBars.showValidation(QStringLiteral("Confirm Password do not match"));
    return false;
}

} // namespace orbel
