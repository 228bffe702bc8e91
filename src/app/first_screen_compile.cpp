#include "app/first_screen_compile.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>
#include <QUrl>

namespace orbel {

QUrl mainQmlFile(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    return QUrl(QStringLiteral("qrc:/Orbel/Main.qml"));
}

FirstScreenCompile::FirstScreenCompile(QQmlEngine &engine) : m_component(new QQmlComponent(&engine, &engine))
{
    m_component->loadUrl(mainQmlFile(engine), QQmlComponent::Asynchronous);
}

FirstScreenCompile::~FirstScreenCompile()
{
    delete m_component;
}

void FirstScreenCompile::serve()
{
    // Its questions come as events; nothing else is waiting yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FirstScreenCompile::serveUntil(const std::function<bool()> &ready)
{
    // A wake-up that comes between the test and the wait is kept: the wait returns at once.
    while (!ready())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

std::function<void()> wakerOfThisThread()
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    return [dispatcher] {
        if (dispatcher)
            dispatcher->wakeUp();
    };
}

} // namespace orbel
