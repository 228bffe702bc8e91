import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root
    width: 1400
    height: 900

    readonly property string longText: "Every project starts with a plan, a lead, a co-pilot and a team that moves "
        + "its tasks from to do to completed, one card at a time, until the timeline is done and the "
        + "dashboard shows every card in its last column, ready for the next project on the list."

    Component { id: boxed; Item { property alias txt: t; Txt { id: t; width: parent.width } } }
    Component { id: free; Txt {} }
    // No width bound by the caller: in a narrow box, and in a row beside a fixed item.
    Component { id: unbound; Item { property alias txt: t; Txt { id: t } } }
    Component {
        id: inRow
        Row {
            property alias txt: t
            Rectangle { width: 40; height: 10 }
            Txt { id: t }
        }
    }

    // A positioner whose only children are texts takes its width from them.
    Component {
        id: inColumn
        Column {
            property alias first: a
            property alias second: b
            spacing: 10
            Txt { id: a; text: "Alpha 2022"; size: 30; font: "comfortaa" }
            Txt { id: b; text: "A subtitle somewhat longer"; size: 24; font: "comfortaa" }
        }
    }

    FirstScreen { id: firstScreen }

    TestCase {
        name: "Txt"
        when: windowShown

        function makeBoxed(boxWidth, props) {
            var box = createTemporaryObject(boxed, root, { width: boxWidth, height: 400 })
            for (var k in props)
                box.txt[k] = props[k]
            return box.txt
        }
        function label(txt) { return findChild(txt, "txtLabel") }

        // With no maxLines the line limit follows the width it is given.
        function test_lineLimitFollowsWidth_data() {
            return [
                { tag: "500 wide", width: 500, limit: 2 },
                { tag: "599 wide", width: 599, limit: 2 },
                { tag: "600 wide", width: 600, limit: 10 },
                { tag: "1200 wide", width: 1200, limit: 10 },
            ]
        }
        function test_lineLimitFollowsWidth(data) {
            var t = makeBoxed(data.width, { size: 16, text: longText + " " + longText })
            compare(t.maxLines, data.limit)
            compare(label(t).maximumLineCount, data.limit)
            verify(label(t).lineCount <= data.limit, "lines " + label(t).lineCount)
            if (data.limit === 10)
                verify(label(t).lineCount > 2, "the wide box may use more than two lines")
        }

        // The size drawn is the largest that fits within the line limit, never below the smallest.
        function test_fitting_data() {
            return [
                { tag: "short text keeps its size", width: 500, size: 22, text: "Recent projects", expect: 22, fits: true },
                { tag: "long text, size 20, stops at 15", width: 400, size: 20, text: longText, expect: 15, fits: false },
                { tag: "long text, size 20 in 100, stops at 15", width: 100, size: 20, text: longText, expect: 15, fits: false },
                { tag: "explicit minimum", width: 400, size: 20, minFontSize: 4, text: longText, expect: -1, fits: true },
            ]
        }
        function test_fitting(data) {
            var props = { size: data.size, text: data.text }
            if (data.minFontSize !== undefined)
                props.minFontSize = data.minFontSize
            var t = makeBoxed(data.width, props)
            compare(t.fits, data.fits)
            compare(label(t).font.pixelSize, Math.round(t.fontSize))
            if (data.expect > 0) {
                compare(t.fontSize, data.expect)
            } else {
                verify(t.fontSize < data.size && t.fontSize >= data.minFontSize, "size " + t.fontSize)
            }
            if (data.fits) {
                // What was computed is what the text element draws: no line cut off.
                verify(!label(t).truncated, "truncated at " + t.fontSize)
                verify(label(t).lineCount <= t.maxLines)
            }
        }

        // Shrinking stops at the largest size that fits: one step up would overflow.
        function test_shrinksOnlyAsFarAsNeeded() {
            var t = makeBoxed(300, { size: 30, text: "We manage your project from start to finish", minFontSize: 5 })
            verify(t.fits)
            verify(t.fontSize < 30)
            var bigger = makeBoxed(300, { size: t.fontSize + 1, minFontSize: t.fontSize + 1,
                                          text: "We manage your project from start to finish" })
            verify(!bigger.fits)
            verify(label(bigger).truncated)
        }

        // An explicit line limit wins over the width rule.
        function test_explicitMaxLines() {
            var t = makeBoxed(1000, { size: 16, text: longText + longText, maxLines: 1 })
            compare(t.maxLines, 1)
            compare(label(t).lineCount, 1)
            verify(label(t).truncated)
        }

        // Any font value, the empty string included, means Comfortaa, and overflowing text stays
        // visible instead of ending with an ellipsis; only no font at all is Montserrat.
        function test_fontChoosesComfortaa_data() {
            return [
                { tag: "none", font: undefined, family: "Montserrat", overflow: "ellipsis" },
                { tag: "empty", font: "", family: "Comfortaa", overflow: "visible" },
                { tag: "comfortaa", font: "comfortaa", family: "Comfortaa", overflow: "visible" },
                { tag: "Comfortaa", font: "Comfortaa", family: "Comfortaa", overflow: "visible" },
                { tag: "any string", font: "x", family: "Comfortaa", overflow: "visible" },
            ]
        }
        function test_fontChoosesComfortaa(data) {
            var t = makeBoxed(300, { size: 20, text: longText, font: data.font })
            // Weights live under families of their own ("Montserrat SemiBold" for the default 600).
            compare(label(t).font.family.indexOf(data.family), 0, label(t).font.family)
            compare(label(t).font.family, Fonts.family(data.family, 600))
            compare(t.overflow, data.overflow)
            if (data.overflow === "visible") {
                compare(label(t).elide, Text.ElideNone)
                verify(!label(t).truncated)
                verify(label(t).lineCount > t.maxLines, "the overflowing lines show")
            } else {
                compare(label(t).elide, Text.ElideRight)
                verify(label(t).truncated)
                compare(label(t).lineCount, 2)
            }
        }

        function test_overflowKinds_data() {
            return [
                { tag: "ellipsis", overflow: "ellipsis", elide: Text.ElideRight, clip: false },
                { tag: "clip", overflow: "clip", elide: Text.ElideNone, clip: true },
                { tag: "visible", overflow: "visible", elide: Text.ElideNone, clip: false },
                // Without a shader-capable renderer the fade is a clean cut.
                { tag: "fade", overflow: "fade", elide: Text.ElideNone, clip: true },
            ]
        }
        function test_overflowKinds(data) {
            var t = makeBoxed(300, { size: 20, text: longText, overflow: data.overflow })
            compare(label(t).elide, data.elide)
            compare(label(t).clip, data.clip)
            if (data.overflow !== "visible")
                verify(label(t).lineCount <= 2)
        }

        // The window's first frame draws its sentence as a plain Text laid out by
        // FirstScreen.textLayout, which has to give what Txt with its defaults shows in that room.
        function test_firstFrameLayoutIsTxts_data() {
            var sentence = "We manage your project from start to finish"
            return [
                { tag: "splash sentence, desktop", text: sentence, size: 22, weight: 600, room: 1280 },
                { tag: "splash sentence, narrowest layout", text: sentence, size: 22, weight: 600, room: 450 },
                { tag: "splash sentence, shrinks", text: sentence, size: 22, weight: 600, room: 260 },
                { tag: "long, two lines below 600", text: root.longText, size: 20, weight: 600, room: 599 },
                { tag: "long, ten lines from 600", text: root.longText, size: 20, weight: 600, room: 600 },
                { tag: "heavier, one word too wide", text: "Supercalifragilistic", size: 30, weight: 800, room: 120 },
                { tag: "light, no room", text: "Orbel", size: 14, weight: 300, room: 0 },
            ]
        }
        function test_firstFrameLayoutIsTxts(data) {
            var holder = createTemporaryObject(unbound, root, { width: data.room, height: 400 })
            holder.txt.size = data.size
            holder.txt.fontWeight = data.weight
            holder.txt.text = data.text
            var layout = firstScreen.textLayout(data.text, data.size, data.weight, data.room)
            var shown = label(holder.txt)
            compare(layout.family, shown.font.family)
            compare(layout.pixelSize, shown.font.pixelSize)
            compare(layout.width, holder.txt.width)
            compare(layout.shownLines, shown.maximumLineCount)
            compare(layout.shownText, shown.text)
        }

        function test_defaults() {
            var t = createTemporaryObject(free, root, { size: 18, text: "Orbel" })
            compare(t.fontColor, Qt.color("#707070"))
            compare(t.fontWeight, 600)
            compare(t.letterSpacing, 0)
            compare(t.minFontSize, 13)
            compare(label(t).font.weight, 600)
            // Without a width of its own it takes the room of the text at full size.
            verify(t.width > 0)
            compare(t.fontSize, 18)
            compare(label(t).lineCount, 1)
        }

        function test_styleReachesTheText() {
            var t = makeBoxed(800, { size: 18, text: "Tasks", fontColor: "#123456", fontWeight: 800, letterSpacing: 2 })
            compare(label(t).color, Qt.color("#123456"))
            compare(label(t).font.weight, 800)
            compare(label(t).font.letterSpacing, 2)
        }

        // Markup in user text is shown as typed, never interpreted.
        function test_plainText() {
            var t = makeBoxed(800, { size: 14, text: "<b>bold</b>" })
            compare(label(t).textFormat, Text.PlainText)
            var plain = makeBoxed(800, { size: 14, text: "bold" })
            verify(label(t).contentWidth > label(plain).contentWidth)
        }

        function test_accessible() {
            var t = makeBoxed(500, { size: 14, text: "We manage your project" })
            compare(t.Accessible.role, Accessible.StaticText)
            compare(t.Accessible.name, "We manage your project")
            t.text = "Changed"
            compare(t.Accessible.name, "Changed")
        }

        // A stored text of a megabyte: the Text is handed only a start of it that holds the lines
        // it shows, ends them in an ellipsis whatever the overflow, and the whole text is still
        // what is read out.
        function test_hugeText_data() {
            return [
                { tag: "two lines", font: undefined, maxLines: 2, overflow: "ellipsis" },
                { tag: "every line visible", font: "comfortaa", maxLines: 2, overflow: "visible" },
                { tag: "a hundred thousand lines", font: undefined, maxLines: 100000, overflow: "ellipsis" },
                { tag: "clipped", font: undefined, maxLines: 3, overflow: "clip" },
            ]
        }
        function test_hugeText(data) {
            var huge = "lens ".repeat(200 * 1024)
            var t = makeBoxed(500, { size: 18, maxLines: data.maxLines, font: data.font, overflow: data.overflow,
                                     text: huge })
            verify(!t.fits)
            var shown = label(t).text
            verify(shown.length > 0 && shown.length < 20000, "handed " + shown.length)
            compare(huge.slice(0, shown.length), shown)
            verify(label(t).truncated)
            verify(label(t).lineCount <= label(t).maximumLineCount)
            compare(label(t).elide, data.overflow === "clip" ? Text.ElideNone : Text.ElideRight)
            compare(t.Accessible.name, huge)
        }

        // A bounded height shrinks the text too.
        function test_boundedHeight() {
            var t = makeBoxed(800, { size: 40, minFontSize: 8, text: "Timeline", maxHeight: 20 })
            verify(t.fits)
            verify(t.fontSize < 40)
            verify(label(t).contentHeight <= 20)
        }

        // Without a width of its own a Txt takes its text's width, but never more than its parent
        // gives it, and wraps inside that.
        function test_fitsItsParentWithoutABoundWidth() {
            var box = createTemporaryObject(unbound, root, { width: 200, height: 400 })
            box.txt.size = 20
            box.txt.text = longText
            compare(box.txt.width, 200)
            verify(label(box.txt).lineCount > 1, "the text wraps in the room it is given")
            verify(label(box.txt).contentWidth <= 200)
            box.width = 5000
            compare(box.txt.width, box.txt.implicitWidth)
            box.txt.text = "Short"
            compare(box.txt.width, box.txt.implicitWidth)
            verify(box.txt.width < 200)

            var row = createTemporaryObject(inRow, root)
            row.txt.text = "LOGOUT"
            row.txt.size = 30
            tryCompare(row, "width", 40 + row.txt.implicitWidth)
            compare(row.txt.width, row.txt.implicitWidth)
        }

        function test_keepsItsWidthInAPositionerOfTexts() {
            var column = createTemporaryObject(inColumn, root)
            tryCompare(column, "width", Math.max(column.first.implicitWidth, column.second.implicitWidth))
            compare(column.first.width, column.first.implicitWidth)
            compare(column.second.width, column.second.implicitWidth)
            compare(label(column.first).lineCount, 1)
            compare(column.second.y, column.first.height + 10)
        }
    }
}
