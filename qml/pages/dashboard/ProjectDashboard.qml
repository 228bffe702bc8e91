import QtQuick
import Orbel
import Orbel.Core

// The page of one open project: a spinner until the header has arrived, then the app bar and
// a row of up to three panels by width: assets (wider than 1800), the overview with the task
// board, and the notes (from 1500). At 1800 or less the assets section lives in a start drawer
// that the app bar's menu control opens; below 1500 the notes live in an end drawer that the
// app bar's notes control opens, the control counting the notes come since they were seen.
Rectangle {
    id: page
    objectName: "ProjectDashboard"
    color: "#FAFAFA"

    property string projectId: ""

    // Registered for this page unless another page has registered it; the home screen's profile.
    ProjectControllerLease { id: projectLease }
    ProfileControllerLease { id: profileLease; registers: false }
    readonly property var controller: projectLease.controller
    readonly property var profile: profileLease.controller
    readonly property string userId: AuthController.instance ? AuthController.instance.userId : ""
    // The comment being written: kept by the page so it survives the notes panel's redraws.
    property string commentDraft: ""

    readonly property var project: controller ? controller.project : ({})
    readonly property bool headerLoaded: project !== undefined && project !== null && Object.keys(project).length > 0
    // A header read that failed or found no project shows a way out and a way to retry at once;
    // one that has not answered after this long is offered the same.
    readonly property int loadPatienceMs: 15000
    property bool loadTakingLong: false
    readonly property bool loadFailed: !headerLoaded
                                       && (loadTakingLong || (controller ? controller.projectLoadFailed : false))

    readonly property real pageWidth: width
    readonly property bool showsAssets: DashboardRules.showsAssetsPanel(pageWidth)
    readonly property bool showsNotes: DashboardRules.showsNotesPanel(pageWidth)
    readonly property real drawerWidth: 304

    function load() {
        loadTakingLong = false
        patience.restart()
        if (controller)
            controller.updateProjectAndUserId(projectId, userId)
    }

    function openAssetsDrawer() { startDrawer.open() }
    function openNotesDrawer() { notesDrawer.open() }
    function focusFilter() { mainSection.filter.focusField() }

    // Whether the focus is inside an open dialog or the start drawer: the page's own shortcuts
    // stand aside there (dialogs are items of the page, not popups that would block them).
    function focusInOverlay(item) {
        for (let p = item; p; p = p.parent)
            if (p === startDrawer || p === notesDrawer || (p.isOpen === true && p.dismissible !== undefined))
                return true
        return false
    }
    readonly property bool pageKeysEnabled: visible && headerLoaded && !focusInOverlay(Window.activeFocusItem)

    // "/" and Ctrl+F go to the board's filter. A text field that has the focus keeps a typed "/".
    Shortcut {
        sequences: ["/", "Ctrl+F"]
        enabled: page.pageKeysEnabled
        onActivated: page.focusFilter()
    }

    Component.onCompleted: load()

    Timer {
        id: patience
        interval: page.loadPatienceMs
        onTriggered: page.loadTakingLong = !page.headerLoaded
    }

    Item {
        objectName: "dashboardSpinner"
        anchors.fill: parent
        visible: !page.headerLoaded && !page.loadFailed
        LoadingIndicator {}
    }

    CustomAppBar {
        id: appBar
        visible: page.headerLoaded || page.loadFailed
        isNeedAppbar: false
        username: ""
        endDrawer: endDrawer
    }

    // Beside the logo: the start drawer's control, while the assets section is not on the page.
    IconButton {
        id: menuButton
        objectName: "assetsMenuButton"
        visible: appBar.visible && !page.showsAssets && page.headerLoaded
        label: "Open assets"
        x: 30 + appBar.leadingWidth + 8
        y: (appBar.height - height) / 2
        iconName: "menu"
        iconSize: 26
        iconColor: "white"
        shade: "#33FFFFFF"
        onClicked: page.openAssetsDrawer()
    }

    UnreadNotes {
        id: unread
        comments: page.controller ? page.controller.comments : null
        seeing: page.showsNotes || notesDrawer.position > 0
    }

    // Left of the account badge: the notes drawer's control, while the notes are not on the
    // page, with the number of notes come since they were last seen.
    IconButton {
        id: notesButton
        objectName: "notesMenuButton"
        visible: appBar.visible && !page.showsNotes && page.headerLoaded
        label: unread.count > 0 ? "Open notes, " + unread.count + " unread" : "Open notes"
        x: appBar.width - 50 - 50 - 16 - width
        y: (appBar.height - height) / 2
        iconName: "notes"
        iconSize: 26
        iconColor: "white"
        shade: "#33FFFFFF"
        onClicked: page.openNotesDrawer()

        Rectangle {
            objectName: "notesUnreadBadge"
            visible: unread.count > 0
            x: parent.width - width + 2
            y: -2
            width: Math.max(height, unreadText.implicitWidth + 8)
            height: 18
            radius: 9
            color: Theme.alert
            Accessible.ignored: true
            Txt {
                id: unreadText
                objectName: "notesUnreadCount"
                anchors.centerIn: parent
                text: unread.count > 99 ? "99+" : String(unread.count)
                size: 11
                minFontSize: 11
                maxLines: 1
                fontColor: "white"
                Accessible.ignored: true
            }
        }
    }

    Column {
        objectName: "dashboardLoadFailed"
        visible: page.loadFailed
        anchors.centerIn: parent
        spacing: 20
        Txt {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "This project could not be loaded"
            size: 20
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            AccentButton { objectName: "dashboardRetry"; label: "Try again"; onClicked: page.load() }
            AccentButton { objectName: "dashboardHome"; label: "Home"; onClicked: Navigator.push("RecentProjects") }
        }
    }

    Row {
        id: body
        objectName: "dashboardBody"
        visible: page.headerLoaded
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        readonly property real rest: width - (page.showsAssets ? page.drawerWidth : 0)
        readonly property real share: rest / (page.showsNotes ? 7 : 5)

        Loader {
            objectName: "assetsPanel"
            active: page.showsAssets && page.headerLoaded
            visible: active
            width: active ? page.drawerWidth : 0
            height: body.height
            // qmllint disable unqualified
            sourceComponent: AssetsSection {
                objectName: "assetsSectionPanel"
                projectController: page.controller
                dashboard: page
            }
        }

        DashboardMainSection {
            id: mainSection
            width: body.share * 5
            height: body.height
            controller: page.controller
            pageWidth: page.pageWidth
        }

        NotesSection {
            id: notes
            visible: page.showsNotes
            width: page.showsNotes ? body.share * 2 : 0
            height: body.height
            pageWidth: page.pageWidth
            dashboard: page
            profileController: page.profile
            projectController: page.controller
        }
    }

    // Moves the notes to their end once the page's content is first shown and once the notes
    // of this opening have first arrived; later redraws leave the position alone.
    property bool notesScrolledOnOpen: false
    function scrollNotesOnOpen() {
        if (notesScrolledOnOpen || !headerLoaded || !notes.listShown)
            return
        notesScrolledOnOpen = true
        notes.scrollToEnd(300)
    }
    onHeaderLoadedChanged: {
        if (headerLoaded)
            loadTakingLong = false
        notesScroll.restart()
    }
    Connections {
        target: page.controller ? page.controller.comments : null
        function onCountChanged() { notesScroll.restart() }
    }
    // After the change has been laid out.
    Timer {
        id: notesScroll
        interval: 0
        onTriggered: page.scrollNotesOnOpen()
    }

    // The start drawer: the assets section sliding in from the left over the dimmed page. Drawn
    // inside the page, so it is laid out and scaled with it; only the menu control opens it.
    FocusScope {
        id: startDrawer
        objectName: "assetsDrawer"

        property real position: 0
        readonly property bool opened: position === 1
        // Open or opening; Tab goes round its controls meanwhile.
        property bool showing: false

        // Where focus was: it goes back there on closing.
        property Item returnFocus: null

        function open() {
            returnFocus = Window.activeFocusItem
            showing = true
            slide.to = 1
            slide.restart()
            drawerSection.forceActiveFocus()
            AccessibleAlerts.announce(drawerPanel)
        }
        function close() {
            showing = false
            slide.to = 0
            slide.restart()
            focus = false
            if (returnFocus && returnFocus.visible)
                returnFocus.forceActiveFocus()
            returnFocus = null
        }

        anchors.fill: parent
        z: 100
        visible: position > 0
        Keys.onEscapePressed: close()

        DialogFocusTrap {
            scope: drawerPanel
            active: startDrawer.showing
        }

        NumberAnimation {
            id: slide
            target: startDrawer
            property: "position"
            duration: 250
            easing.type: Easing.OutCubic
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: 0.5 * startDrawer.position
            Accessible.ignored: true
            MouseArea {
                anchors.fill: parent
                onClicked: startDrawer.close()
            }
        }

        Rectangle {
            id: drawerPanel
            width: page.drawerWidth
            height: parent.height
            x: (startDrawer.position - 1) * width
            color: "white"
            Accessible.role: Accessible.Dialog
            Accessible.name: "ASSETS"
            AssetsSection {
                id: drawerSection
                objectName: "assetsSectionDrawer"
                anchors.fill: parent
                projectController: page.controller
                dashboard: page
                onNavigated: startDrawer.close()
            }
        }
    }

    // The end drawer of the notes: the notes section sliding in from the right over the dimmed
    // page, built the first time it opens.
    FocusScope {
        id: notesDrawer
        objectName: "notesDrawer"

        property real position: 0
        readonly property bool opened: position === 1
        property bool built: false
        // Open or opening; Tab goes round its controls meanwhile.
        property bool showing: false

        // Where focus was: it goes back there on closing.
        property Item returnFocus: null

        function open() {
            returnFocus = Window.activeFocusItem
            built = true
            showing = true
            slideNotes.to = 1
            slideNotes.restart()
            notesInDrawer.forceActiveFocus()
            AccessibleAlerts.announce(notesPanel)
            if (notesInDrawer.notes)
                notesInDrawer.notes.scrollToEnd(0)
        }
        function close() {
            showing = false
            slideNotes.to = 0
            slideNotes.restart()
            focus = false
            if (returnFocus && returnFocus.visible)
                returnFocus.forceActiveFocus()
            returnFocus = null
        }

        anchors.fill: parent
        z: 100
        visible: position > 0
        // Wherever the focus went meanwhile (the file chooser takes it and gives it back).
        Shortcut {
            sequence: "Escape"
            enabled: notesDrawer.visible
            onActivated: notesDrawer.close()
        }
        DialogFocusTrap {
            scope: notesPanel
            active: notesDrawer.showing
        }
        // The page grown wide enough shows the notes beside the board.
        Connections {
            target: page
            function onShowsNotesChanged() { if (page.showsNotes) notesDrawer.close() }
        }

        NumberAnimation {
            id: slideNotes
            target: notesDrawer
            property: "position"
            duration: 250
            easing.type: Easing.OutCubic
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: 0.5 * notesDrawer.position
            Accessible.ignored: true
            MouseArea {
                anchors.fill: parent
                onClicked: notesDrawer.close()
            }
        }

        Rectangle {
            id: notesPanel
            width: Math.min(parent.width * 0.9, 460)
            height: parent.height
            x: parent.width - notesDrawer.position * width
            color: "white"
            Accessible.role: Accessible.Dialog
            Accessible.name: "NOTES"
            Loader {
                id: notesInDrawer
                readonly property NotesSection notes: item as NotesSection
                anchors.fill: parent
                active: notesDrawer.built
                focus: true
                // qmllint disable unqualified
                sourceComponent: NotesSection {
                    objectName: "notesSectionDrawer"
                    pageWidth: page.pageWidth
                    dashboard: page
                    profileController: page.profile
                    projectController: page.controller
                }
                // qmllint enable unqualified
                onLoaded: notes.scrollToEnd(0)
            }
        }
    }

    EndDrawerWidget {
        id: endDrawer
    }
}
