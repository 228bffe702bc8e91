import QtQuick
import QtTest
import Orbel
import Orbel.Core

Item {
    id: root
    width: 1600
    height: 900

    Component {
        id: screenComponent
        AuthScreen { width: root.width; height: root.height }
    }

    SignalSpy { id: snacks; target: SnackBars; signalName: "shown" }

    TestCase {
        name: "AuthScreen"
        when: windowShown

        property var screen: null

        function init() {
            Sizes.screenWidth = 1280
            Sizes.screenHeight = 800
            snacks.clear()
            screen = createTemporaryObject(screenComponent, root)
            verify(screen)
        }

        function visibleChild(name) {
            var found = null
            function walk(item) {
                if (!item || !item.visible)
                    return
                if (item.objectName === name)
                    found = item
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(screen)
            return found
        }
        function child(name) {
            var item = visibleChild(name)
            verify(item, "no visible " + name)
            return item
        }
        function typeInto(name, text) {
            var field = findChild(child(name), "popUpField")
            verify(field)
            mouseClick(field)
            tryVerify(function() { return field.activeFocus })
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
            compare(field.text, text)
        }
        function fieldText(name) { return findChild(child(name), "popUpField").text }
        function lastSnack() { return Array.prototype.slice.call(snacks.signalArguments[snacks.count - 1]) }

        function test_brandingPanelFrom1500_data() {
            return [
                { tag: "1499 wide", width: 1499, panel: false },
                { tag: "1500 wide", width: 1500, panel: true },
                { tag: "2200 wide", width: 2200, panel: true },
            ]
        }
        function test_brandingPanelFrom1500(data) {
            Sizes.screenWidth = data.width
            tryCompare(screen, "wide", data.panel)
            compare(visibleChild("brandingPanel") !== null, data.panel)
            verify(visibleChild("loginBox"))
        }

        // The box frame keeps its own width (a fifth of the screen from 1200, else half) and sits
        // centred in its part of the row, whether or not the branding panel takes the other part.
        function test_boxFrameIsCentredInItsPart_data() {
            return [
                { tag: "1199 wide", width: 1199, fraction: 0.5, part: 1199 },
                { tag: "1280 wide", width: 1280, fraction: 0.2, part: 1280 },
                { tag: "1600 wide", width: 1600, fraction: 0.2, part: 800 },
            ]
        }
        function test_boxFrameIsCentredInItsPart(data) {
            root.width = data.width
            Sizes.screenWidth = data.width
            var box = child("loginBox")
            tryCompare(box, "width", data.width * data.fraction)
            var left = box.mapToItem(screen, 0, 0).x
            fuzzyCompare(left, (data.part - box.width) / 2, 1)
            root.width = 1600
        }

        function test_startsOnTheSignInBox() {
            verify(visibleChild("loginBox"))
            verify(!visibleChild("signupBox"))
            verify(!visibleChild("resetBox"))
        }

        function test_forgotThenBackGivesAnEmptySignInBox() {
            typeInto("loginEmail", "someone@example.com")
            mouseClick(child("forgotPasswordLink"))
            tryVerify(function() { return visibleChild("resetBox") !== null })
            verify(!visibleChild("loginBox"))
            mouseClick(child("backButton"))
            tryVerify(function() { return visibleChild("loginBox") !== null })
            compare(fieldText("loginEmail"), "")
            compare(fieldText("loginPassword"), "")
        }

        // Covered by the home screen after a sign-in, the screen holds neither box nor branding;
        // shown again it has the box it showed, empty.
        function test_coveredScreenHoldsNoBox() {
            Sizes.screenWidth = 1600
            mouseClick(child("toSignupButton"))
            tryVerify(function() { return visibleChild("signupBox") !== null })
            typeInto("signupName", "Ada")
            verify(findChild(screen, "brandingPanel"))
            screen.visible = false
            compare(findChild(screen, "boxLoader").item, null)
            // The loader lets go of its items as soon as the current event is done.
            tryVerify(function() { return findChild(screen, "signupBox") === null })
            tryVerify(function() { return findChild(screen, "brandingPanel") === null })
            screen.visible = true
            tryVerify(function() { return visibleChild("signupBox") !== null })
            compare(fieldText("signupName"), "")
            verify(visibleChild("brandingPanel"))
        }

        function test_signupAndBackToLogin() {
            mouseClick(child("toSignupButton"))
            tryVerify(function() { return visibleChild("signupBox") !== null })
            typeInto("signupName", "Ada")
            mouseClick(child("toLoginButton"))
            tryVerify(function() { return visibleChild("loginBox") !== null })
            mouseClick(child("toSignupButton"))
            tryVerify(function() { return visibleChild("signupBox") !== null })
            compare(fieldText("signupName"), "")
        }

        function test_signupChecks_data() {
            return [
                { tag: "name of spaces only", name: "   ", email: "n1@example.com", password: "pw1", confirm: "pw1",
                  kind: SnackBars.Validation, title: "Error", message: "Name is empty" },
                { tag: "no e-mail", name: "Ada", email: "  ", password: "pw1", confirm: "pw1",
                  kind: SnackBars.Validation, title: "Error", message: "Email is empty" },
                { tag: "passwords differ", name: "Ada", email: "n2@example.com", password: "pw1", confirm: "pw2",
                  kind: SnackBars.Validation, title: "Error", message: "Confirm Password do not match" },
                { tag: "differ only by outer spaces", name: " Ada", email: "n3@example.com", password: " pw1", confirm: "pw1 ",
                  kind: SnackBars.Success, title: "Successfully logged in", message: "" },
                { tag: "empty password and confirmation", name: "Ada", email: "n4@example.com", password: "", confirm: "",
                  kind: SnackBars.Error, title: "Account Creation Failed", message: "" },
            ]
        }
        function test_signupChecks(data) {
            mouseClick(child("toSignupButton"))
            tryVerify(function() { return visibleChild("signupBox") !== null })
            if (data.name !== "") typeInto("signupName", data.name)
            if (data.email !== "") typeInto("signupEmail", data.email)
            if (data.password !== "") typeInto("signupPassword", data.password)
            if (data.confirm !== "") typeInto("signupConfirm", data.confirm)
            mouseClick(child("signupButton"))
            tryCompare(snacks, "count", 1)
            compare(lastSnack(), [data.kind, data.title, data.message])
            // The screen never navigates by itself.
            verify(visibleChild("signupBox"))
        }

        function test_loginSendsTrimmedFields() {
            typeInto("loginEmail", "  ada@example.com ")
            typeInto("loginPassword", "secret1  ")
            mouseClick(child("loginButton"))
            tryCompare(snacks, "count", 1)
            compare(lastSnack(), [SnackBars.Success, "Successfully logged in as ada@example.com", ""])
            AuthController.instance.signOut()
            tryCompare(AuthController.instance, "signedIn", false)
        }

        // Return in the last field of a box does what the box's filled button does.
        function test_returnInTheLastFieldSubmits_data() {
            return [
                { tag: "sign-in", open: "", fields: [["loginEmail", "ada@example.com"], ["loginPassword", "secret1"]],
                  kind: SnackBars.Success, title: "Successfully logged in as ada@example.com" },
                { tag: "sign-up", open: "toSignupButton",
                  fields: [["signupName", "Ada"], ["signupEmail", "n5@example.com"], ["signupPassword", "pw1"],
                           ["signupConfirm", "pw1"]],
                  kind: SnackBars.Success, title: "Successfully logged in" },
                { tag: "sign-up, confirmation differs", open: "toSignupButton",
                  fields: [["signupName", "Ada"], ["signupEmail", "n6@example.com"], ["signupPassword", "pw1"],
                           ["signupConfirm", "pw2"]],
                  kind: SnackBars.Validation, title: "Error" },
                { tag: "reset", open: "forgotPasswordLink", fields: [["resetEmail", "ada@example.com"]],
                  kind: SnackBars.Error, title: "Password reset needs a cloud workspace" },
            ]
        }
        function test_returnInTheLastFieldSubmits(data) {
            if (data.open !== "")
                mouseClick(child(data.open))
            tryVerify(function() { return visibleChild(data.fields[0][0]) !== null })
            for (var i = 0; i < data.fields.length; ++i)
                typeInto(data.fields[i][0], data.fields[i][1])
            compare(snacks.count, 0)
            keyClick(Qt.Key_Return)
            tryCompare(snacks, "count", 1)
            compare(lastSnack()[0], data.kind)
            compare(lastSnack()[1], data.title)
            if (AuthController.instance.signedIn) {
                AuthController.instance.signOut()
                tryCompare(AuthController.instance, "signedIn", false)
            }
        }

        function test_localWorkspaceSaysWhatNeedsTheCloud_data() {
            return [
                { tag: "Google sign-in", open: "", press: "googleButton", text: "Google sign-in needs a cloud workspace" },
                { tag: "password reset", open: "forgotPasswordLink", press: "proceedButton",
                  text: "Password reset needs a cloud workspace" },
            ]
        }
        function test_localWorkspaceSaysWhatNeedsTheCloud(data) {
            if (data.open !== "") {
                mouseClick(child(data.open))
                tryVerify(function() { return visibleChild("resetBox") !== null })
                typeInto("resetEmail", "ada@example.com")
            }
            mouseClick(child(data.press))
            tryCompare(snacks, "count", 1)
            compare(lastSnack(), [SnackBars.Error, data.text, ""])
        }

        // The Google button's label has no line limit of its own: two lines in narrow room.
        function test_googleLabelKeepsTheDefaultLineLimit_data() {
            return [ { tag: "desktop", width: 1280 }, { tag: "narrow", width: 700 } ]
        }
        function test_googleLabelKeepsTheDefaultLineLimit(data) {
            Sizes.screenWidth = data.width
            var label = findChild(child("googleButton"), "txtLabel").parent
            compare(label.text, "Sign in with Google")
            compare(label.maxLines, 2)
            compare(label.maxLines, ShellRules.defaultMaxLines(label.width))
        }

        function test_everyControlIsNamedForAssistiveTools() {
            mouseClick(child("toSignupButton"))
            tryVerify(function() { return visibleChild("signupBox") !== null })
            var names = { signupName: "Name", signupEmail: "Email", signupPassword: "Password",
                          signupConfirm: "Confirm password" }
            for (var key in names) {
                var field = findChild(child(key), "popUpField")
                compare(field.Accessible.role, Accessible.EditableText)
                compare(field.Accessible.name, names[key])
            }
            compare(child("signupButton").Accessible.name, "Signup")
            compare(child("toLoginButton").Accessible.name, "Login")
            mouseClick(child("toLoginButton"))
            tryVerify(function() { return visibleChild("loginBox") !== null })
            compare(child("googleButton").Accessible.role, Accessible.Button)
            compare(child("googleButton").Accessible.name, "Sign in with Google")
            compare(child("forgotPasswordLink").Accessible.name, "Forgot password?")
            mouseClick(child("forgotPasswordLink"))
            tryVerify(function() { return visibleChild("resetBox") !== null })
            compare(findChild(child("resetEmail"), "popUpField").Accessible.name, "Enter your email")
        }
    }
}
