#include "app/first_screen_compile.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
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

} // namespace orbel
