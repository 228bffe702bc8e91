#include "app/startup_failure.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <cstdio>

namespace orbel {

int reportStartupFailure(const QString &message, bool showWindow)
{
    std::fprintf(stderr, "orbel: start-up failed: %s\n", qPrintable(message));
    std::fflush(stderr);
    constexpr int kExitCode = 2;
    if (!showWindow || !QGuiApplication::instance())
        return kExitCode;

    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("failureMessage"), message);
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
Window {
    width: 560; height: 220; visible: true
    title: "Orbel could not start"
    Column {
        anchors.fill: parent; anchors.margins: 24; spacing: 16
        Text {
            width: parent.width; wrapMode: Text.Wrap; font.pixelSize: 18; font.bold: true
            text: "Orbel could not start"
            Accessible.role: Accessible.StaticText; Accessible.name: text
        }
        Text {
            width: parent.width; wrapMode: Text.Wrap; font.pixelSize: 14
            text: failureMessage
            Accessible.role: Accessible.StaticText; Accessible.name: text
        }
        Button { text: "Close"; onClicked: Qt.quit(); Accessible.name: text }
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return kExitCode;
    QGuiApplication::exec();
    return kExitCode;
}

} // namespace orbel
