#include "controllers/dashboard/asset_form.h"

#include "backend/desktop/link_policy.h"
#include "controllers/lifetime_guard.h"

namespace orbel {

namespace {

// Reads nothing of the form, which its dialog releases as it closes.
QCoro::Task<> replaceAsset(ProjectController *controller, QString oldPath, QString path, QString pathName)
{
    const LifetimeGuard alive(controller);
    co_await controller->runDeleteProjectAsset(oldPath);
    if (!alive)
        co_return;
    co_await controller->runEditAsset(path, pathName);
}

} // namespace

void AssetForm::setController(ProjectController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT formChanged();
}

QCoro::QmlTask AssetForm::save(const QString &path, const QString &pathName)
{
    return runSave(path, pathName);
}

QString AssetForm::linkWarning(const QString &path) const
{
    const QString link = path.trimmed();
    if (link.isEmpty() || isWebAddress(QUrl(link)))
        return {};
    return kNotAWebAddress;
}

QCoro::Task<> AssetForm::runSave(QString path, QString pathName)
{
    if (!m_controller)
        return []() -> QCoro::Task<> { co_return; }();
    if (!m_editing)
        return m_controller->runAddNewAsset(path.trimmed(), pathName.trimmed());
    return replaceAsset(m_controller, m_currentPath, path.trimmed(), pathName.trimmed());
}

} // namespace orbel
