import QtQuick
import Orbel
import Orbel.Core

// The dialog in which the signed-in user names and describes a new project. "Confirm" starts the
// creation and leaves the dialog open: the new project's dashboard opens on top of it.
ModalDialog {
    id: dialog
    objectName: "createProjectPopUp"
    title: "Project"

    // Registered for this dialog unless a page has registered it; the dashboard it opens takes it.
    ProjectControllerLease { id: projectLease }
    readonly property var projectController: projectLease.controller
    // The home screen's, handed over by the home screen that opens the dialog.
    required property ProfileController profile
    readonly property var user: profile ? profile.user : ({})
    readonly property bool profileLoaded: Object.keys(user).length > 0
    // The signed-in user when the dialog was opened.
    property string userId: ""

    function confirm() {
        // Both fields show their message, not only the first empty one.
        const nameValid = nameField.validate()
        const descriptionValid = descriptionField.validate()
        if (!nameValid || !descriptionValid || !projectController)
            return
        projectController.newProject(descriptionField.text, nameField.text, userId,
                                     typeof user.name === "string" ? user.name : "")
    }

    boxWidth: profileLoaded ? Sizes.screenWidth * 0.3 : 120
    // 45% of the screen, or what the form needs on a short window.
    boxHeight: profileLoaded ? LayoutRules.dialogBoxHeight(Sizes.screenHeight * 0.45, form.height + 2 * padding,
                                                           Sizes.screenHeight)
                             : 120

    Component.onCompleted: userId = AuthController.instance ? AuthController.instance.userId : ""

    // Typing goes to the name as soon as the form shows.
    function focusName() {
        if (isOpen && profileLoaded)
            nameField.controller.forceActiveFocus()
    }
    onOpened: focusName()
    onProfileLoadedChanged: focusName()

    LoadingIndicator {
        visible: !dialog.profileLoaded
    }

    Column {
        id: form
        visible: dialog.profileLoaded
        width: parent.width

        Txt {
            objectName: "createProjectHeading"
            text: "Project"
            font: "Comfortaa"
            size: 50
            letterSpacing: 6
            fontWeight: 700
        }
        Item { width: 1; height: Sizes.screenHeight * 0.025 }

        Row {
            height: Sizes.screenHeight * 0.25
            Column {
                width: Sizes.screenWidth * 0.07
                height: parent.height
                Txt {
                    objectName: "projectNameLabel"
                    width: parent.width
                    height: parent.height / 2
                    verticalAlignment: Text.AlignVCenter
                    text: "Name:"
                    size: 30
                    keepsWords: true
                }
                Txt {
                    objectName: "projectDescriptionLabel"
                    width: parent.width
                    height: parent.height / 2
                    verticalAlignment: Text.AlignVCenter
                    text: "Description:"
                    size: 30
                    keepsWords: true
                }
            }
            Column {
                width: Sizes.screenWidth * 0.2
                height: parent.height
                Item {
                    width: parent.width
                    height: parent.height / 2
                    PopUpTextField {
                        id: nameField
                        maxWidth: parent.width
                        objectName: "projectNameField"
                        anchors.verticalCenter: parent.verticalCenter
                        hint: "..."
                        accessibleName: "Name:"
                        onAccepted: descriptionField.controller.forceActiveFocus()
                    }
                }
                Item {
                    width: parent.width
                    height: parent.height / 2
                    PopUpTextField {
                        id: descriptionField
                        maxWidth: parent.width
                        objectName: "projectDescriptionField"
                        anchors.verticalCenter: parent.verticalCenter
                        hint: "..."
                        accessibleName: "Description:"
                        onAccepted: dialog.confirm()
                    }
                }
            }
        }
        Item { width: 1; height: Sizes.screenHeight * 0.025 }

        Row {
            anchors.right: parent.right
            spacing: Sizes.screenWidth * 0.01
            DialogButton {
                objectName: "cancelProjectButton"
                label: "Cancel"
                width: Sizes.screenWidth * 0.04
                height: Sizes.screenHeight * 0.05
                onClicked: dialog.finish(undefined)
            }
            DialogButton {
                objectName: "confirmProjectButton"
                label: "Confirm"
                width: Sizes.screenWidth * 0.04
                height: Sizes.screenHeight * 0.05
                onClicked: dialog.confirm()
            }
        }
    }
}
