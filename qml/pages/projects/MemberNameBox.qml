import QtQuick
import Orbel

// The lead or co-pilot box of the member selection: "@" and the chosen name (nothing before a
// choice) with a person-add icon; pressing it opens the picker.
PressableButton {
    id: box

    // The row's label, which names the box for assistive tools.
    property string role: ""
    property string chosenName: ""
    readonly property string shownText: chosenName === "" ? "" : "@" + chosenName

    label: shownText === "" ? role : role + " " + shownText

    background: Item {
        BoxShadow {
            anchors.fill: fill
            cornerRadius: fill.radius
            blur: 6
            verticalOffset: 3
            color: "#29000000"
        }
        Rectangle {
            id: fill
            anchors.fill: parent
            color: "white"
            radius: Theme.radius
            border.width: box.visualFocus ? 2 : 0
            border.color: Theme.accent
        }
    }
    contentItem: Item {
        Txt {
            objectName: "memberNameText"
            x: 15
            y: 5
            width: parent.width - 30 - icon.width
            height: parent.height - 5
            verticalAlignment: Text.AlignVCenter
            text: box.shownText
            size: 14
            minFontSize: 10
            maxLines: 1
            fontColor: Theme.text
            Accessible.ignored: true
        }
        Icon {
            id: icon
            name: "personAdd"
            size: 24
            color: Theme.accent
            anchors.right: parent.right
            anchors.rightMargin: 15
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
