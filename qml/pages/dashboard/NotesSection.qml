import QtQuick
import Orbel
import Orbel.Core

// The project's notes: the stream of comments and shared files, the upload states while a file
// is being shared, and the comment input with its attach and send controls.
Rectangle {
    id: section
    objectName: "notesSection"
    color: "white"

    property real pageWidth: Sizes.screenWidth
    // The dashboard page, which keeps the comment being written.
    property var dashboard: null
    property var profileController: null
    property var projectController: null

    readonly property bool wide: pageWidth >= 800
    readonly property var profile: profileController ? profileController.user : ({})
    readonly property bool profileLoaded: profile !== undefined && profile !== null && Object.keys(profile).length > 0
    readonly property string authorName: profileLoaded && profile.name !== undefined ? String(profile.name) : ""
    readonly property var comments: projectController ? projectController.comments : null

    // Which of the message area's five looks shows, first match wins.
    readonly property string areaState: !projectController ? "empty"
        : projectController.isFileUploading ? "starting"
        : projectController.uploadProgress !== 0 && projectController.uploadProgress !== 100 ? "progress"
        : projectController.isUploadFinishing ? "finishing"
        : comments && comments.count > 0 ? "list" : "empty"
    readonly property bool listShown: visible && profileLoaded && areaState === "list"

    function scrollToEnd(duration) {
        if (!listShown)
            return
        scroller.duration = duration
        scroller.to = Math.max(list.originY, list.originY + list.contentHeight - list.height)
        list.returnToBounds()
        scroller.restart()
    }
    function scrollToEndAfterFrame() {
        const window = section.Window.window
        if (!window) {
            Qt.callLater(section.scrollToEnd, 300)
            return
        }
        const once = function() {
            window.frameSwapped.disconnect(once)
            section.scrollToEnd(300)
        }
        window.frameSwapped.connect(once)
        window.update()
    }

    function send() {
        const text = input.text
        if (text.length === 0 || !projectController)
            return
        projectController.addNewComment(text, new Date(), authorName).then(function() {
            input.text = ""
            section.scrollToEndAfterFrame()
        })
    }
    function attach() {
        if (!projectController)
            return
        projectController.addNewCommentFile(new Date(), authorName).then(function() {
            section.scrollToEndAfterFrame()
        })
    }

    Item {
        anchors.fill: parent
        visible: !section.profileLoaded
        LoadingIndicator {}
    }

    // The message area takes 55% of the screen when there is room and gives up height on a short
    // window; once it is down to the upload gauge's height the whole column scrolls instead.
    readonly property real areaGap: Sizes.screenHeight * 0.03
    readonly property real inputHeight: Sizes.screenHeight * 0.2
    readonly property var fit: LayoutRules.notesSectionFit(content.height, title.height + areaGap + inputHeight,
                                                           Sizes.screenHeight)

    OrbelFlickable {
        id: content
        objectName: "notesSectionScroll"
        visible: section.profileLoaded
        anchors.fill: parent
        // Only while it scrolls: the input's shadow reaches past the column.
        clip: section.fit.scrolls
        contentWidth: width
        contentHeight: section.fit.contentHeight
        flickableDirection: Flickable.VerticalFlick
        interactive: section.fit.scrolls && dragEnabled && !penPresent
        anchors.leftMargin: section.wide ? 50 : 16
        anchors.topMargin: section.wide ? 30 : 16
        anchors.rightMargin: section.wide ? 30 : 16
        anchors.bottomMargin: section.wide ? 80 : 16

        PressableButton {
            id: title
            objectName: "notesTitle"
            width: parent.width
            height: titleText.implicitHeight
            padding: 0
            label: "NOTES"
            Accessible.description: "Scroll to the latest note"
            background: null
            onClicked: section.scrollToEnd(2000)
            contentItem: Item {
                Txt {
                    id: titleText
                    width: parent.width
                    text: "NOTES"
                    font: "comfortaa"
                    fontWeight: 700
                    letterSpacing: 5
                    maxLines: 1
                    overflow: "ellipsis"
                    size: 50
                    minFontSize: section.wide ? 40 : 24
                    Accessible.ignored: true
                }
            }
        }

        Item {
            id: area
            objectName: "notesArea"
            anchors.top: title.bottom
            anchors.topMargin: section.areaGap
            width: Math.min(Sizes.screenWidth * 0.30, parent.width)
            height: section.fit.listHeight

            OrbelListView {
                id: list
                objectName: "notesList"
                anchors.fill: parent
                visible: section.areaState === "list"
                clip: true
                model: section.comments
                reuseItems: true
                Accessible.role: Accessible.List
                Accessible.name: "Notes"
                // A delegate that reads its file's ids (Qt 6.4's qmllint takes that for unqualified access).
                // qmllint disable unqualified
                // The message takes the note's keys from the list's roles of the same names.
                delegate: UsersMsg {
                    width: ListView.view ? ListView.view.width : 0
                    initial: username.charAt(0).toUpperCase()
                    // A pooled row is only culled; hidden, it leaves the accessible tree too.
                    ListView.onPooled: visible = false
                    ListView.onReused: visible = true
                }
                NumberAnimation {
                    id: scroller
                    target: list
                    property: "contentY"
                    easing.type: Easing.OutCubic
                }
            }

            Txt {
                objectName: "notesEmpty"
                visible: section.areaState === "empty"
                anchors.centerIn: parent
                text: "Add comments here"
                size: 14
            }

            WaitNote {
                objectName: "notesUploadStarting"
                visible: section.areaState === "starting"
                text: "Please wait\n File is being uploaded"
            }

            Rectangle {
                objectName: "notesUploadProgress"
                visible: section.areaState === "progress"
                anchors.fill: parent
                color: "#80FFFFFF"
                Column {
                    anchors.centerIn: parent
                    LiquidProgressGauge {
                        objectName: "uploadGauge"
                        anchors.horizontalCenter: parent.horizontalCenter
                        value: section.projectController ? section.projectController.uploadProgress / 100 : 0
                    }
                    Item {
                        width: waitText.width + 16
                        height: waitText.height + 16
                        anchors.horizontalCenter: parent.horizontalCenter
                        Txt {
                            width: implicitWidth
                            id: waitText
                            anchors.centerIn: parent
                            text: "Please wait\n File is being uploaded"
                            size: 14
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                }
            }

            WaitNote {
                objectName: "notesUploadFinishing"
                visible: section.areaState === "finishing"
                text: "Uploading, Almost finished"
            }
        }

        Item {
            id: inputBox
            anchors.bottom: parent.bottom
            width: Math.min(Sizes.screenWidth * 0.2, parent.width)
            height: section.inputHeight

            Rectangle {
                id: inputFill
                anchors.fill: parent
                radius: 10
                color: "white"
            }
            BoxShadow {
                anchors.fill: inputFill
                cornerRadius: inputFill.radius
                blur: 6
                verticalOffset: 3
                color: "#29000000"
                z: -1
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: "transparent"
                border.color: "#1F000000"
                visible: GraphicsInfo.api === GraphicsInfo.Software
            }

            OrbelFlickable {
                id: inputScroll
                anchors.fill: parent
                anchors.leftMargin: 15
                anchors.rightMargin: 15 + 50
                anchors.topMargin: 5
                clip: true
                contentWidth: width
                contentHeight: input.contentHeight + input.topPadding + input.bottomPadding
                flickableDirection: Flickable.VerticalFlick

                // Scrolls just far enough to show `r` (the cursor) with the box's padding around
                // it, as it moves while typing.
                function showArea(r) {
                    if (r.y - input.topPadding <= contentY)
                        contentY = r.y - input.topPadding
                    else if (r.y + r.height + input.bottomPadding >= contentY + height)
                        contentY = r.y + r.height + input.bottomPadding - height
                }

                // The whole box takes presses, not only its lines of text.
                TextEdit {
                    id: input
                    objectName: "commentInput"
                    width: inputScroll.width
                    height: Math.max(inputScroll.height, inputScroll.contentHeight)
                    // Room above the first line and below the last, as a stock text box leaves.
                    topPadding: 8
                    bottomPadding: 16
                    textFormat: TextEdit.PlainText
                    color: Theme.text
                    selectionColor: Theme.selection
                    selectedTextColor: Theme.selectedText
                    cursorDelegate: TextCursor {}
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    activeFocusOnTab: true
                    font.pixelSize: 14
                    font.family: Fonts.family("Montserrat", 600, Fonts.revision)
                    font.weight: 600
                    text: section.dashboard ? section.dashboard.commentDraft : ""
                    onTextChanged: if (section.dashboard) section.dashboard.commentDraft = text
                    onCursorRectangleChanged: inputScroll.showArea(cursorRectangle)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "Add Comment..."
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: attachButton
                    // Return sends; Shift+Return is left to the text box, which starts a new line.
                    Keys.onPressed: (event) => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                && !(event.modifiers & Qt.ShiftModifier)) {
                            event.accepted = true
                            section.send()
                        }
                    }

                    Text {
                        objectName: "commentHint"
                        y: input.topPadding
                        width: parent.width
                        visible: input.length === 0 && input.preeditText === ""
                        text: "Add Comment..."
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: input.font
                        color: Theme.text
                        // The box carries the name.
                        Accessible.ignored: true
                    }
                }
            }

            Column {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 50
                spacing: 8
                IconButton {
                    id: attachButton
                    objectName: "attachFileButton"
                    label: "Attach a file"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconName: "attach"
                    shade: "#14000000"
                    onClicked: section.attach()
                }
                IconButton {
                    objectName: "sendCommentButton"
                    label: "Send comment"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconName: "send"
                    shade: "#14000000"
                    onClicked: section.send()
                }
            }
        }
    }

    // The spinner with its waiting text, centred on the message area.
    component WaitNote: Column {
        property alias text: waitNoteText.text
        anchors.centerIn: parent
        spacing: 8
        Item { width: 50; height: 50; anchors.horizontalCenter: parent.horizontalCenter; LoadingIndicator {} }
        Txt {
            id: waitNoteText
            width: implicitWidth
            anchors.horizontalCenter: parent.horizontalCenter
            size: 14
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
