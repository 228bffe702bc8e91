pragma Singleton
import QtQuick

// How the task forms ask for a member: through the task member picker of the project screens,
// which gives the chosen user name, or nothing when it was closed without a choice.
QtObject {
    function pick(context, title, done) {
        const component = Qt.createComponent("qrc:/Orbel/pages/projects/SelectTaskMembersPopup.qml")
        if (component.status !== Component.Ready) {
            done(undefined)
            return
        }
        let p = context
        while (p && p.parent && p.objectName !== "responsiveFrame")
            p = p.parent
        const popup = component.createObject(p, { title: title })
        popup.closed.connect(function() { popup.destroy() })
        if (popup.chosen)
            popup.chosen.connect(function(name) { done(name) })
        popup.open()
    }
}
