#pragma once

#include "controllers/dashboard/project_controller.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The add and the edit asset form's save rule; the dialog makes one for each opening and checks
// its two fields itself. An edit replaces the asset: the old link's entries are deleted, and only
// once that deletion has finished is the new one added, so that the deletion's queries cannot
// find the edited entry however the store orders its answers.
class AssetForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing MEMBER m_editing NOTIFY formChanged)
    // The edited asset's stored link.
    Q_PROPERTY(QString currentPath MEMBER m_currentPath NOTIFY formChanged)
    Q_PROPERTY(orbel::ProjectController *controller READ controller WRITE setController NOTIFY formChanged)
public:
    using QObject::QObject;

    ProjectController *controller() const { return m_controller; }
    void setController(ProjectController *controller);

    // "Add" / "EDIT" once both fields are filled: the link and its name, each trimmed of
    // surrounding white space, go to addNewAsset, or replace the edited asset. Returns at once;
    // the result completes when the controller's steps are done. The form may be gone by then.
    Q_INVOKABLE QCoro::QmlTask save(const QString &path, const QString &pathName);
    // What the form says under a typed link that will not open in the browser (it is saved as
    // typed all the same): "" for an empty field or a web address.
    Q_INVOKABLE QString linkWarning(const QString &path) const;
    static inline const QString kNotAWebAddress =
        QStringLiteral("This link will not open: it does not start with http:// or https://");
    QCoro::Task<> runSave(QString path, QString pathName);

Q_SIGNALS:
    void formChanged();

private:
    bool m_editing = false;
    QString m_currentPath;
    QPointer<ProjectController> m_controller;
};

} // namespace orbel
