pragma Singleton
import QtQuick

// The two name pickers. Each takes the calling page, a title and the project controller whose list
// it offers, opens its dialog over that page and returns at once a promise of the chosen name
// (undefined when closed without a choice):
//   Pickers.selectTaskMembersPopup(page, "Select Pilot for this task", controller).then(name => ...)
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
    function selectTaskMembersPopup(context, title, controller) {
        return Dialogs.open(pickerComponent(), context, { title: title, controller: controller || null,
                                                          source: "members", nameKey: "username" })
    }
    // Every registered user, by "name".
    function selectFromUsersPopup(context, title, controller) {
        return Dialogs.open(pickerComponent(), context, { title: title, controller: controller || null,
                                                          source: "users", nameKey: "name" })
    }
}
