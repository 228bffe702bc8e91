import QtQuick
import QtTest
import Orbel

Item {
    id: root
    width: 1280
    height: 800

    Component { id: splashComponent; SplashScreen { anchors.fill: parent } }

    TestCase {
        name: "SplashScreen"
        when: windowShown

        // Every item that assistive tools would see, in tree order.
        function accessibleItems(item, out) {
            if (item.visible === false)
                return out
            if (item.Accessible && !item.Accessible.ignored && item.Accessible.role !== Accessible.NoRole
                    && item.Accessible.role !== Accessible.Client)
                out.push(item)
            for (var i = 0; i < item.children.length; ++i)
                accessibleItems(item.children[i], out)
            return out
        }

        function test_accessibleTree() {
            var splash = createTemporaryObject(splashComponent, root)
            var nodes = accessibleItems(splash, [])
            var texts = nodes.filter(function(n) { return n.Accessible.role === Accessible.StaticText })
            compare(texts.length, 1, "the sentence is read once")
            compare(texts[0].Accessible.name, "We manage your project from start to finish")
            var pictures = nodes.filter(function(n) { return n.Accessible.role === Accessible.Graphic })
            compare(pictures.length, 1)
            compare(pictures[0].Accessible.name, "Orbel")
        }

        function test_layout() {
            var splash = createTemporaryObject(splashComponent, root)
            compare(splash.color, Qt.color("#736879"))
            var logo = findChild(splash, "splashLogo")
            var sentence = findChild(splash, "splashSentence")
            tryCompare(logo, "status", Image.Ready)
            verify(logo.width > 0 && logo.height > 0)
            compare(sentence.size, 22)
            compare(sentence.fontSize, 22)
            compare(sentence.fontColor, Qt.color("white"))
            compare(sentence.lineCount, 1)
            // Logo, a gap of 2% of the screen height, then the sentence; centred as a group.
            tryVerify(function() { return sentence.mapToItem(splash, 0, 0).y > logo.mapToItem(splash, 0, 0).y })
            var logoPos = logo.mapToItem(splash, 0, 0)
            var sentencePos = sentence.mapToItem(splash, 0, 0)
            fuzzyCompare(sentencePos.y - (logoPos.y + logo.height), Sizes.screenHeight * 0.02, 0.5)
            fuzzyCompare(logoPos.x + logo.width / 2, splash.width / 2, 1)
            fuzzyCompare(sentencePos.x + sentence.width / 2, splash.width / 2, 1)
            var top = logoPos.y
            var bottom = sentencePos.y + sentence.height
            fuzzyCompare(top, splash.height - bottom, 1)
        }

        // In a narrow layout the sentence wraps or shrinks but stays inside the screen.
        function test_narrow() {
            root.width = 450
            var splash = createTemporaryObject(splashComponent, root)
            var sentence = findChild(splash, "splashSentence")
            verify(sentence.width <= splash.width)
            verify(!findChild(sentence, "txtLabel").truncated)
            root.width = 1280
        }
    }
}
