import QtQuick

// A popup kept in a file of its own and made the first time it opens, over `host`, so that what
// it imports (the stock controls and their style) is loaded then and not with the page that
// offers it. It stays made for later openings; `properties` are given to it when it is made.
QtObject {
    id: lazy

    // The file, relative to the caller: Qt.resolvedUrl("...") there.
    required property url source
    required property Item host
    property var properties: ({})

    property var popup: null
    readonly property bool opened: popup !== null && popup.opened

    function open() {
        if (!popup) {
            const component = Qt.createComponent(source)
            if (component.status !== Component.Ready) {
                console.warn("popup could not be made:", component.errorString())
                return
            }
            popup = component.createObject(host, properties)
            if (!popup) {
                console.warn("popup could not be made:", source)
                return
            }
        }
        popup.open()
    }
}
