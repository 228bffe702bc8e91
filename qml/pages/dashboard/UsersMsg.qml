import QtQuick
import Orbel
import Orbel.Core

// One note of the stream, drawn the same whoever wrote it: the author's initial in a round
// avatar, then the author name and the time, then the text, or for a shared file a block that
// saves the file when tapped, its header included, with the stored file name under it.
Item {
    id: msg

    // The note's stored keys, as the list's roles give them.
    required property string comment
    required property date created
    required property string filename
    required property string type
    required property string username
    property string initial: ""

    readonly property bool isText: type === "text"
    readonly property string timeText: DashboardRules.commentTimeText(created)

    implicitHeight: Math.max(avatar.height, message.height) + 10

    Rectangle {
        id: avatar
        y: 5
        width: 50
        height: 50
        radius: 25
        color: Theme.text
        Txt {
            anchors.centerIn: parent
            text: msg.initial
            size: 20
            fontColor: "white"
        }
    }

    Column {
        id: message
        x: avatar.width + Sizes.screenWidth * 0.005
        y: 5
        width: msg.width - x

        Row {
            id: header
            objectName: "messageHeader"
            width: parent.width
            Txt {
                id: author
                objectName: "messageAuthor"
                width: Math.min(implicitWidth, parent.width * 0.6)
                text: msg.username
                size: 14
                minFontSize: 14
                maxLines: 1
            }
            Txt {
                objectName: "messageTime"
                width: Math.min(implicitWidth, parent.width - author.width)
                text: msg.timeText
                size: 14
                minFontSize: 14
                fontWeight: 400
                maxLines: 1
            }
        }

        Txt {
            objectName: "messageText"
            visible: msg.isText
            width: parent.width
            text: msg.comment
            size: 18
            minFontSize: 18
            fontWeight: 400
            maxLines: 100000
        }

        PressableButton {
            id: fileBlock
            objectName: "messageFile"
            visible: !msg.isText
            // The block of 7.5% of the screen height (the header included), then the file's name.
            readonly property real boxRoom: Sizes.screenHeight * 0.075 - header.height
            width: Sizes.screenWidth * 0.15
            height: boxRoom + 4 + fileName.height
            label: Sizes.screenWidth >= 1800 ? "click to download" : "Download file"
            Accessible.description: msg.filename
            background: null
            onClicked: SharedFiles.downloadFile(msg.comment, msg.filename)
            contentItem: Item {
                Rectangle {
                    id: fileBox
                    y: fileBlock.boxRoom - height
                    width: Sizes.screenWidth * 0.10
                    height: Sizes.screenHeight * 0.045
                    radius: 8
                    color: Theme.accent
                    border.width: fileBlock.visualFocus ? 2 : 0
                    border.color: "#4A3F47"

                    Row {
                        visible: Sizes.screenWidth >= 1800
                        anchors.centerIn: parent
                        spacing: Sizes.screenWidth * 0.005
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "download"; color: "white" }
                        Txt {
                            width: implicitWidth
                            anchors.verticalCenter: parent.verticalCenter
                            text: "click to download"
                            size: 14
                            fontColor: "white"
                            maxLines: 1
                            Accessible.ignored: true
                        }
                    }
                    Column {
                        visible: Sizes.screenWidth < 1800
                        anchors.centerIn: parent
                        width: parent.width - 8
                        Txt {
                            width: parent.width
                            text: "@" + msg.username + ":"
                            size: 14
                            minFontSize: 8
                            fontColor: "white"
                            maxLines: 1
                            horizontalAlignment: Text.AlignHCenter
                        }
                        Txt {
                            width: parent.width
                            text: "Download file"
                            size: 14
                            minFontSize: 8
                            fontColor: "white"
                            maxLines: 1
                            horizontalAlignment: Text.AlignHCenter
                            Accessible.ignored: true
                        }
                    }
                }
                // Two files are told apart at a glance.
                Txt {
                    id: fileName
                    objectName: "messageFileName"
                    y: fileBlock.boxRoom + 4
                    width: parent.width
                    text: msg.filename
                    size: 14
                    minFontSize: 14
                    fontWeight: 500
                    maxLines: 1
                    overflow: "ellipsis"
                    Accessible.ignored: true
                }
                BoxShadow {
                    anchors.fill: fileBox
                    cornerRadius: fileBox.radius
                    blur: 6
                    verticalOffset: 3
                    color: "#40000000"
                    z: -1
                }
            }
        }
    }

    // A file note's header is part of the block that saves the file.
    MouseArea {
        objectName: "messageFileHeader"
        visible: !msg.isText
        x: message.x
        y: message.y
        width: header.width
        height: header.height
        cursorShape: Qt.PointingHandCursor
        onClicked: fileBlock.clicked()
    }
}
