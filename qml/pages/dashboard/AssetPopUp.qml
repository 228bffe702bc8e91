import QtQuick
import Orbel
import Orbel.Core

// The add and the edit asset forms. Both fields must be filled; the AssetForm saves them (an edit
// replaces the asset: the old link is deleted first, then the new one is added at the top).
ModalDialog {
    id: dialog
    objectName: editing ? "editAssetPopUp" : "addAssetPopUp"

    // The dashboard's, handed over by DashboardPopups.
    required property ProjectController controller
    property bool editing: false
    property string currentPath: ""
    property string currentPathName: ""

    readonly property AssetForm form: AssetForm {
        editing: dialog.editing
        currentPath: dialog.currentPath
        controller: dialog.controller
    }
    readonly property bool wide: Sizes.isDesktop

    title: editing ? "EDIT ASSET" : "ADD ASSET"
    dismissible: true
    boxWidth: Sizes.screenWidth * 0.5
    // 40% of the screen, or what the fields and buttons need on a short window.
    boxHeight: LayoutRules.dialogBoxHeight(Sizes.screenHeight * 0.4, fields.height + buttons.height + bottomGap
                                           + 2 * padding, Sizes.screenHeight)
    padding: Sizes.screenWidth >= 800 ? 20 : 8
    onOpened: urlField.controller.forceActiveFocus()

    function submit() {
        const urlOk = urlField.validate()
        const nameOk = nameField.validate()
        if (!urlOk || !nameOk || !form.controller)
            return
        form.save(urlField.text, nameField.text)
        dialog.finish(undefined)
    }

    // Past 90% of the screen the form scrolls instead of letting the buttons lie on the fields.
    readonly property real bottomGap: Sizes.screenHeight * 0.005
    // Beside its label on wide screens, under it below.
    readonly property real fieldRoom: wide ? scroller.width - Sizes.screenWidth * (0.15 + 0.02) : scroller.width
    readonly property var fit: LayoutRules.fitColumn(scroller.height, fields.height + buttons.height + bottomGap, 0, 0)

    OrbelFlickable {
        id: scroller
        objectName: "assetFormScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: dialog.fit.contentHeight
        flickableDirection: Flickable.VerticalFlick
        interactive: dialog.fit.scrolls && dragEnabled && !penPresent

        Column {
            width: scroller.width

            Column {
                id: fields
                width: parent.width
                spacing: 0
                Txt {
                    objectName: "assetPopUpTitle"
                    text: dialog.editing ? "EDIT ASSET" : "ADD ASSET"
                    font: "comfortaa"
                    letterSpacing: 6
                    fontWeight: 700
                    size: Sizes.screenWidth < 800 ? 20 : 40
                }
                Item { width: 1; height: Sizes.screenHeight * 0.015 }

                Grid {
                    columns: dialog.wide ? 3 : 1
                    rowSpacing: dialog.wide ? Sizes.screenHeight * 0.05 : 4
                    columnSpacing: Sizes.screenWidth * 0.02
                    verticalItemAlignment: Grid.AlignVCenter
                    Txt {
                        width: dialog.wide ? Sizes.screenWidth * 0.15 : implicitWidth
                        text: "URL Path:"
                        size: 30
                        keepsWords: true
                    }
                    Column {
                        spacing: 4
                        PopUpTextField {
                            id: urlField
                            maxWidth: dialog.fieldRoom
                            objectName: "assetUrlField"
                            hint: dialog.editing ? dialog.currentPath : "https://www.youtube.com/@orbel-team"
                            onAccepted: nameField.controller.forceActiveFocus()
                        }
                        // Saved as typed all the same.
                        Txt {
                            objectName: "assetLinkWarning"
                            readonly property string warning: dialog.form.linkWarning(urlField.text)
                            visible: warning !== ""
                            width: Math.min(implicitWidth, dialog.fieldRoom)
                            text: warning
                            size: 14
                            minFontSize: 12
                            fontWeight: 500
                            fontColor: Theme.alert
                        }
                    }
                    Item { width: 1; height: 1; visible: dialog.wide }
                    Txt {
                        width: dialog.wide ? Sizes.screenWidth * 0.15 : implicitWidth
                        text: "Suggested name for URL:"
                        size: 30
                        keepsWords: true
                    }
                    PopUpTextField {
                        id: nameField
                        maxWidth: dialog.fieldRoom
                        objectName: "assetNameField"
                        hint: dialog.editing ? dialog.currentPathName : "exp: Youtube news section"
                        onAccepted: dialog.submit()
                    }
                }
            }

            // The flexible space above the buttons.
            Item { width: 1; height: dialog.fit.spare }

            Row {
                id: buttons
                // At the end of the row on wide screens, at its start below 1000.
                x: Sizes.screenWidth >= 1000 ? parent.width - width : 0
                spacing: Sizes.screenWidth * 0.01
                readonly property real buttonWidth: dialog.wide ? Sizes.screenWidth * 0.05 : Sizes.screenHeight * 0.08
                FormButton {
                    objectName: "assetCancel"
                    label: "Cancel"
                    width: parent.buttonWidth
                    height: Sizes.screenHeight * 0.05
                    onClicked: dialog.finish(undefined)
                }
                FormButton {
                    objectName: "assetSubmit"
                    label: dialog.editing ? "EDIT" : "Add"
                    width: parent.buttonWidth
                    height: Sizes.screenHeight * 0.05
                    onClicked: dialog.submit()
                }
            }

            Item { width: 1; height: dialog.bottomGap }
        }
    }
}
