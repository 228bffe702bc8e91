import QtQuick
import QtQuick.Controls
import QtTest
import Orbel

Item {
    id: root
    width: 1400
    height: 900

    Component { id: fieldComponent; PopUpTextField { hint: "Project name" } }
    Component { id: stockField; TextField {} }
    Component {
        id: twoFields
        Column {
            property alias first: first
            property alias second: second
            PopUpTextField { id: first; hint: "Name" }
            PopUpTextField { id: second; hint: "Description" }
        }
    }

    TestCase {
        name: "PopUpTextField"
        when: windowShown

        property real savedWidth
        property real savedHeight
        function init() { savedWidth = Sizes.screenWidth; savedHeight = Sizes.screenHeight }
        function cleanup() { Sizes.screenWidth = savedWidth; Sizes.screenHeight = savedHeight }

        function test_size_data() {
            return [
                { tag: "1199 half", screen: 1199, height: 700, width: 599.5 },
                { tag: "1200 a fifth", screen: 1200, height: 700, width: 240 },
                { tag: "450 half", screen: 450, height: 800, width: 225 },
                { tag: "2460 a fifth", screen: 2460, height: 1000, width: 492 },
            ]
        }
        function test_size(data) {
            Sizes.screenWidth = data.screen
            Sizes.screenHeight = data.height
            var f = createTemporaryObject(fieldComponent, root)
            compare(f.width, data.width)
            compare(f.height, data.height * 0.05)
            // The box follows a later change of the screen size.
            Sizes.screenWidth = data.screen >= 1200 ? 1199 : 1200
            compare(f.width, data.screen >= 1200 ? 599.5 : 240)
        }

        function test_look() {
            var f = createTemporaryObject(fieldComponent, root)
            var box = findChild(f, "popUpBox")
            var field = findChild(f, "popUpField")
            compare(box.color, Qt.color("white"))
            compare(box.radius, 10)
            compare(field.leftPadding, 15)
            compare(field.rightPadding, 15)
            compare(field.topPadding, 5)
            compare(field.bottomPadding, 0)
        }

        // The cursor bar of a focused field, as its delegate draws it.
        function cursorOf(field) {
            for (var i = 0; i < field.children.length; ++i) {
                var c = field.children[i]
                if (c.visible && c.height === field.cursorRectangle.height && c.x === field.cursorRectangle.x
                        && c.width > 0 && c.width < 4)
                    return c
            }
            return null
        }

        // Only the hint has the Montserrat semi-bold, letter-spaced accent style; what is typed
        // looks as in any stock text field of the theme.
        function test_hintHasItsStyleTypedTextTheThemes() {
            var f = createTemporaryObject(fieldComponent, root)
            var field = findChild(f, "popUpField")
            var hint = findChild(f, "popUpHint")
            verify(hint.visible)
            compare(hint.text, "Project name")
            compare(hint.color, Qt.color("#958890"))
            compare(hint.font.family, "Montserrat SemiBold")
            compare(hint.font.weight, 600)
            compare(hint.font.letterSpacing, 2)

            var stock = createTemporaryObject(stockField, root)
            compare(field.font.family, stock.font.family)
            compare(field.font.pixelSize, stock.font.pixelSize)
            compare(field.font.weight, stock.font.weight)
            compare(field.font.letterSpacing, stock.font.letterSpacing)
            compare(field.color, stock.color)
            compare(field.selectionColor, stock.selectionColor)
            compare(field.selectedTextColor, stock.selectedTextColor)
            compare(field.selectByMouse, true)

            // The same cursor bar as the stock field's, shown only while the field has the focus.
            verify(!cursorOf(field))
            field.forceActiveFocus()
            var cursor = cursorOf(field)
            verify(cursor)
            stock.forceActiveFocus()
            var stockCursor = cursorOf(stock)
            verify(stockCursor)
            compare(cursor.width, stockCursor.width)
            compare(cursor.color, stockCursor.color)

            field.text = "Lens"
            verify(!hint.visible, "the hint goes once something is typed")
            field.text = ""
            verify(hint.visible)
        }

        // Tab goes from one field to the next and Shift+Tab back, as between stock fields.
        function test_tabOrder() {
            var form = createTemporaryObject(twoFields, root)
            var first = findChild(form.first, "popUpField")
            var second = findChild(form.second, "popUpField")
            first.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(second.activeFocus)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(first.activeFocus)
        }

        function test_required() {
            var f = createTemporaryObject(fieldComponent, root)
            var error = findChild(f, "popUpError")
            verify(!f.valid)
            compare(f.errorText, "")
            verify(!error.visible, "no message before the form is checked")
            verify(!f.validate())
            compare(f.errorText, "This field is required")
            verify(error.visible)
            compare(error.text, "This field is required")

            var field = findChild(f, "popUpField")
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(f.text, "ab")
            compare(f.errorText, "", "typing clears the message")
            verify(f.validate())
            verify(f.valid)

            f.text = ""
            verify(!f.validate())
        }

        function test_obscured_data() {
            return [
                { tag: "plain by default", set: false, obscured: false, echo: TextInput.Normal },
                { tag: "hidden", set: true, obscured: true, echo: TextInput.Password },
            ]
        }
        function test_obscured(data) {
            var f = createTemporaryObject(fieldComponent, root)
            if (data.set)
                f.obscured = data.obscured
            var field = findChild(f, "popUpField")
            var hidden = findChild(f, "popUpHiddenText")
            compare(f.obscured, data.obscured)
            compare(field.echoMode, data.echo)
            // Exactly one of the two stands for the field in the accessibility tree.
            compare(field.Accessible.ignored, data.obscured)
            compare(hidden.Accessible.ignored, !data.obscured)
            compare(hidden.Accessible.passwordEdit, true)
            f.text = "secret"
            compare(field.displayText === "secret", !data.obscured)
            compare(hidden.text === "secret", !data.obscured)
        }

        function test_accessible() {
            var f = createTemporaryObject(fieldComponent, root)
            var field = findChild(f, "popUpField")
            compare(field.Accessible.role, Accessible.EditableText)
            compare(field.Accessible.name, "Project name")
            f.hint = "Email"
            compare(field.Accessible.name, "Email")
        }

        function test_controllerIsTheField() {
            var f = createTemporaryObject(fieldComponent, root)
            f.controller.text = "from the controller"
            compare(f.text, "from the controller")
        }
    }
}
