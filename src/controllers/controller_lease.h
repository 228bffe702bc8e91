#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace orbel {

class ControllerRegistry;
class EngineContext;

// How a page reaches a controller that pages share (ProjectControllerLease,
// ProfileControllerLease): the page declares a lease, and the lease's `controller` is the one the
// registry holds. When the page is made, its lease registers a new controller unless one is
// registered, and otherwise takes that one; with `registers: false` it only looks it up. A
// controller a lease registered is released when the lease goes with its page, that is when the
// page leaves the navigation stack. `controller` follows the registry: it is null once the
// controller it names is released, and a lease that only looks finds one registered after it.
// Dialogs hold no lease: whoever opens one hands it the controller.
class ControllerLease : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool registers READ registers WRITE setRegisters NOTIFY registersChanged)
public:
    bool registers() const { return m_registers; }
    void setRegisters(bool registers);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void controllerChanged();
    void registersChanged();

protected:
    ControllerLease(const QMetaObject &type, QObject *parent);
    // The registered controller of this lease's type, or nullptr.
    QObject *held() const;
    // A new controller on the program's services; nullptr when they cannot make one (a view
    // shown without a store). Called when this lease registers.
    virtual QObject *make(EngineContext &context) = 0;
    // Called whenever the lease has registered or taken a controller.
    virtual void taken(EngineContext &) {}

private:
    EngineContext *m_context = nullptr;
    const QMetaObject &m_type;
    bool m_registers = true;
    QPointer<ControllerRegistry> m_registry;
};

} // namespace orbel
