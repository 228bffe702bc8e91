pragma Singleton
import QtQuick

// Opens a ModalDialog and hands back its result.
QtObject {
    // Creates `component` (a ModalDialog) over `context` (the calling page) with `properties`,
    // opens it and returns at once a promise of the value it closes with (undefined when it is
    // closed without one). The dialog is destroyed once it has closed.
    function open(component, context, properties) {
        return new Promise(function (resolve) {
            const dialog = component.createObject(context, properties || {})
            if (!dialog) {
                console.warn("dialog could not be created:", component.errorString())
                resolve(undefined)
                return
            }
            dialog.finished.connect(function (result) {
                resolve(result)
                dialog.destroy()
            })
            dialog.open()
        })
    }
}
