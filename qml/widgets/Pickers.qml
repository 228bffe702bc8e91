pragma Singleton
import QtQuick

// The two name pickers. Each takes the calling page and a title, opens its dialog over that page
// and returns at once a promise of the chosen name (undefined when closed without a choice):
//   Pickers.selectTaskMembersPopup(page, "Select Pilot for this task").then(name => ...)
QtObject {
    readonly property Component picker: Component { NamePickerDialog {} }

    // The open project's members, by their stored "username".
    function selectTaskMembersPopup(context, title) {
        return Dialogs.open(picker, context, { title: title, source: "members", nameKey: "username" })
    }
    // Every registered user, by "name".
    function selectFromUsersPopup(context, title) {
        return Dialogs.open(picker, context, { title: title, source: "users", nameKey: "name" })
    }
}
