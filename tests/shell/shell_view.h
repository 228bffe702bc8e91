#pragma once

#include "app/qml_types.h"
#include "controllers/app_context.h"
#include "ui/controls_style.h"
#include "ui/fonts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// A window showing one QML snippet that imports the program's module, with the C++ side
// registered as start-up registers it.
class ShellView {
public:
    explicit ShellView(const QByteArray &qml)
    {
        static bool once = [] {
            orbel::useControlsStyle();
            orbel::loadEmbeddedFonts();
            return true;
        }();
        Q_UNUSED(once);
        orbel::handToEngine(engine, context);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Orbel\n" + qml, QUrl(QStringLiteral("qrc:/shell_view.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qWarning() << component.errorString();
        window.resize(800, 600);
        if (root) {
            root->setParentItem(window.contentItem());
            root->setSize(QSizeF(800, 600));
        }
        window.show();
        ready = root && QTest::qWaitForWindowExposed(&window);
    }

    template<typename T = QQuickItem>
    T *find(const char *name) const
    {
        return root ? root->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    orbel::AppContext context;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    bool ready = false;
};
