pragma Singleton
import QtQuick

// The two name pickers. Each takes the calling page and a title, opens its dialog over that page
// and returns at once a promise of the chosen name (undefined when closed without a choice):
//   Pickers.selectTaskMembersPopup(page, "Select Pilot for this task").then(name => ...)
QtObject {
    // Made on first use: every file that imports this module loads its singletons at once, the
    // splash screen's included, and the dialog would bring the Qt Quick Controls in with it.
    property Component picker: null
    function pickerComponent() {
        if (!picker)
            picker = Qt.createComponent(Qt.resolvedUrl("NamePickerDialog.qml"))
        return picker
    }

    // The open project's members, by their stored "username".
    function selectTaskMembersPopup(context, title) {
        return Dialogs.open(pickerComponent(), context, { title: title, source: "members", nameKey: "username" })
    }
    // Every registered user, by "name".
    function selectFromUsersPopup(context, title) {
        return Dialogs.open(pickerComponent(), context, { title: title, source: "users", nameKey: "name" })
    }
}
