import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root
    width: 800
    height: 600

    Component { id: hostComponent; SnackBarHost { anchors.fill: parent } }

    TestCase {
        name: "SnackBarHost"
        when: windowShown

        function test_kinds_data() {
            return [
                { tag: "success", show: function() { SnackBars.getSuccessSnackBar("Project created") },
                  kind: SnackBars.Success, title: "Project created", message: "", bg: "#CBCBCB", fg: "white" },
                { tag: "error", show: function() { SnackBars.getErrorSnackBar("Could not save the task") },
                  kind: SnackBars.Error, title: "Could not save the task", message: "", bg: "#FFCDD2", fg: "#61000000" },
                { tag: "validation", show: function() { SnackBars.showValidation("Enter a valid e-mail") },
                  kind: SnackBars.Validation, title: "Error", message: "Enter a valid e-mail", bg: "#FF9800", fg: "white" },
            ]
        }
        function test_kinds(data) {
            var host = createTemporaryObject(hostComponent, root)
            verify(!host.showing)
            verify(!findChild(host, "snackBar"), "nothing is built before the first snack bar")
            data.show()
            var bar = findChild(host, "snackBar")
            var title = findChild(host, "snackBarTitle")
            var message = findChild(host, "snackBarMessage")
            verify(host.showing)
            verify(bar.visible)
            compare(host.kind, data.kind)
            compare(title.text, data.title)
            compare(message.text, data.message)
            compare(bar.color, Qt.color(data.bg))
            compare(title.fontColor, Qt.color(data.fg))
            compare(message.fontColor, Qt.color(data.fg))
            compare(title.size, 16)
            compare(title.fontWeight, 800)
            compare(message.size, 14)
            compare(message.fontWeight, 300)
            compare(bar.radius, 10)
            compare(bar.Accessible.role, Accessible.AlertMessage)
            compare(bar.Accessible.name, data.message === "" ? data.title : data.title + ". " + data.message)
        }

        // Floating at the bottom: 10 from the sides and the bottom, padding 16 inside.
        function test_placement() {
            var host = createTemporaryObject(hostComponent, root)
            SnackBars.getErrorSnackBar("Could not save the task")
            var bar = findChild(host, "snackBar")
            var title = findChild(host, "snackBarTitle")
            verify(bar.y > host.height - bar.height - 10, "starts below its resting place")
            wait(1200)
            compare(bar.progress, 1)
            compare(bar.x, 10)
            compare(bar.width, root.width - 20)
            fuzzyCompare(bar.y + bar.height, root.height - 10, 0.01)
            var inBar = title.mapToItem(bar, 0, 0)
            compare(inBar.x, 16)
            compare(inBar.y, 16)
            compare(title.width, bar.width - 32)
        }

        // One second in, three seconds shown, one second out.
        function test_timing() {
            var host = createTemporaryObject(hostComponent, root)
            compare(host.displayMs, 3000)
            compare(host.transitionMs, 1000)
            SnackBars.getSuccessSnackBar("Saved")
            var bar = findChild(host, "snackBar")
            wait(500)
            verify(bar.progress > 0 && bar.progress < 1, "still coming in at 0.5 s")
            wait(3200)
            compare(bar.progress, 1)
            verify(host.showing, "still shown at 3.7 s")
            tryVerify(function() { return !host.showing }, 2500)
            verify(!bar.visible)
        }

        // A new snack bar replaces the one showing and gets its full time.
        function test_replaces() {
            var host = createTemporaryObject(hostComponent, root)
            host.displayMs = 400
            host.transitionMs = 100
            SnackBars.getSuccessSnackBar("First")
            wait(300)
            SnackBars.getErrorSnackBar("Second")
            compare(findChild(host, "snackBarTitle").text, "Second")
            compare(host.kind, SnackBars.Error)
            wait(400)
            verify(host.showing, "the second keeps its own full time")
            tryVerify(function() { return !host.showing }, 1000)
        }

        // Titles stay at 16 and messages at 14 however long they are: they wrap, they never shrink.
        function test_sizesAreFixed() {
            var host = createTemporaryObject(hostComponent, root)
            var text = "Something went wrong while the project was saved to every member's copy, "
                + "please try again once the connection is back and the workspace can be reached"
            SnackBars.showValidation(text)
            var bar = findChild(host, "snackBar")
            verify(bar)
            var title = findChild(bar, "snackBarTitle")
            var message = findChild(bar, "snackBarMessage")
            compare(title.fontSize, 16)
            compare(message.fontSize, 14)
            compare(findChild(message, "txtLabel").font.pixelSize, 14)
            verify(findChild(message, "txtLabel").lineCount > 1)
            SnackBars.getErrorSnackBar(text + " " + text)
            compare(title.fontSize, 16)
            compare(findChild(title, "txtLabel").font.pixelSize, 16)
        }
    }
}
