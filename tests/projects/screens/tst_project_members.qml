import QtQuick
import QtTest
import Orbel
import Orbel.Core
import Orbel.Test

Item {
    id: root
    width: 1400
    height: 900

    // Hold the controllers for the test, as the home screen and the dashboard do.
    ProfileControllerLease { id: profileLease }
    ProjectControllerLease { id: projectLease }

    Component { id: listComponent; ProjectMembersList {} }
    Component { id: selectComponent; SelectProjectMembers {} }

    SignalSpy { id: pushes; target: Navigator; signalName: "pushRequested" }
    SignalSpy { id: pops; target: Navigator; signalName: "popRequested" }

    TestCase {
        name: "ProjectMembers"
        when: windowShown

        property var controller: null

        // Ada ("me") created project p1 and is its only member; Bob, Cy and Dee are registered.
        // Dee's member document of another project is stored under an older name.
        function init() {
            pushes.clear()
            pops.clear()
            ScreenFixture.clear()
            const users = [["me", "Ada"], ["bob", "Bob"], ["cy", "Cy"], ["dee", "Dee"]]
            for (const u of users)
                ScreenFixture.put("users/" + u[0], { name: u[1], uid: u[0], email: u[0] + "@example.com",
                                                     profilePhoto: "", noOfProjects: 0 })
            ScreenFixture.put("users/me/projects/p1", { projectId: "p1", title: "Telescope", subtitle: "Mirrors",
                                                         lead: "assign lead", copilot: "assign co-pilot" })
            ScreenFixture.put("users/me/projects/p1/members/me", { uid: "me", username: "Ada" })
            openProject(1, 4)
        }

        function openProject(members, users) {
            // The home screen's profile, whose "name" is the signed-in user's member name.
            const profile = profileLease.controller
            profile.updateUserId("me")
            tryVerify(() => profile.user.name === "Ada", 5000)
            controller = projectLease.controller
            verify(controller)
            controller.updateProjectAndUserId("p1", "me")
            tryVerify(() => controller.members.count === members && controller.users.count === users
                            && controller.project.title === "Telescope", 5000)
        }

        function makePage(component, width) {
            Sizes.screenWidth = width
            Sizes.screenHeight = 900
            const page = createTemporaryObject(component, root, { width: width, height: 900 })
            verify(page)
            waitForRendering(page)
            return page
        }

        function visibleChild(parent, name) {
            const found = []
            const walk = function (item) {
                if (!item || !item.visible)
                    return
                if (item.objectName === name)
                    found.push(item)
                const children = item.children || []
                for (let i = 0; i < children.length; ++i)
                    walk(children[i])
            }
            walk(parent)
            return found
        }

        function checklistNames(page) {
            const list = findChild(page, "memberChecklist")
            const out = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const row = findChild(list.itemAtIndex(i), "memberCheckRow")
                if (row && row.visible)
                    out.push(row.name + (row.checked ? "+" : ""))
            }
            return out
        }
        function checkRow(page, name) {
            const list = findChild(page, "memberChecklist")
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const row = findChild(list.itemAtIndex(i), "memberCheckRow")
                if (row && row.visible && row.name === name)
                    return row
            }
            return null
        }

        // Opens a picker from `box` and taps `name` in it (or outside it when name is null); gives
        // the names the picker offered.
        function pick(page, boxName, name) {
            mouseClick(findChild(page, boxName))
            const dialog = findChild(page, "namePicker")
            tryVerify(() => dialog && dialog.isOpen)
            const list = findChild(dialog, "pickerList")
            tryVerify(() => list.count > 0 || name === null)
            const offered = []
            let target = null
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const item = list.itemAtIndex(i)
                offered.push(item.name)
                if (item.name === name)
                    target = item
            }
            if (name === null) {
                mouseClick(page, 5, page.height - 5)
            } else {
                verify(target, "no " + name + " in the picker")
                mouseClick(target)
            }
            tryVerify(() => !findChild(page, "namePicker"))
            return { offered: offered }
        }

        function test_listShowsWhatCreationStored() {
            const page = makePage(listComponent, 1400)
            compare(findChild(page, "projectLeadText").text, "assign lead")
            compare(findChild(page, "projectCopilotText").text, "assign co-pilot")
            const list = findChild(page, "projectMembers")
            compare(list.count, 1)
            tryVerify(() => list.itemAtIndex(0))
            compare(list.itemAtIndex(0).text, "Ada")
        }

        // From 1200 on the title comes first in one row; below, the link comes first with a "+".
        function test_listHeaderLayouts_data() {
            return [ { tag: "wide", width: 1400, link: "Click here to manage members for this project" },
                     { tag: "narrow", width: 1100, link: "+ Click here to manage members for this project" } ]
        }
        function test_listHeaderLayouts(data) {
            const page = makePage(listComponent, data.width)
            const links = visibleChild(page, "manageMembersLink")
            compare(links.length, 1)
            compare(links[0].Accessible.name, data.link)
            mouseClick(links[0])
            compare(pushes.count, 1)
            compare(pushes.signalArguments[0][0], "SelectProjectMembers")
        }

        function test_bothBoxesStartEmptyAndDoneNeedsBoth() {
            const page = makePage(selectComponent, 1400)
            compare(findChild(findChild(page, "leadBox"), "memberNameText").text, "")
            compare(findChild(findChild(page, "copilotBox"), "memberNameText").text, "")
            mouseClick(findChild(page, "doneButton"))
            pick(page, "leadBox", "Bob")
            mouseClick(findChild(page, "doneButton"))
            wait(50)
            compare(pops.count, 0)
            compare(ScreenFixture.fields("users/bob/projects/p1"), {})
        }

        // The signed-in user is never offered; the lead and co-pilot leave the checklist at once.
        function test_checklistFollowsTheChoices() {
            const page = makePage(selectComponent, 1400)
            compare(checklistNames(page).sort(), ["Bob", "Cy", "Dee"])
            const offered = pick(page, "leadBox", "Bob").offered
            compare(offered.sort(), ["Ada", "Bob", "Cy", "Dee"])
            compare(findChild(findChild(page, "leadBox"), "memberNameText").text, "@Bob")
            compare(checklistNames(page).sort(), ["Cy", "Dee"])
            pick(page, "copilotBox", "Cy")
            compare(checklistNames(page), ["Dee"])
            // A picker closed without a choice keeps the earlier one.
            pick(page, "copilotBox", null)
            compare(findChild(findChild(page, "copilotBox"), "memberNameText").text, "@Cy")
        }

        function test_doneHandsOverTheMembershipAndCloses() {
            const page = makePage(selectComponent, 1400)
            pick(page, "leadBox", "Bob")
            pick(page, "copilotBox", "Cy")
            const dee = checkRow(page, "Dee")
            mouseClick(dee)
            compare(checklistNames(page), ["Dee+"])
            mouseClick(dee)
            compare(checklistNames(page), ["Dee"])
            mouseClick(dee)
            mouseClick(findChild(page, "doneButton"))
            compare(pops.count, 1)
            tryVerify(() => ScreenFixture.snackTitles().indexOf("Members updated successfully") >= 0, 5000)
            compare(ScreenFixture.fields("users/me/projects/p1").lead, "Bob")
            compare(ScreenFixture.fields("users/me/projects/p1").copilot, "Cy")
            for (const uid of ["bob", "cy", "dee"]) {
                tryCompare(ScreenFixture.fields("users/" + uid + "/projects/p1"), "title", "Telescope")
                compare(ScreenFixture.fields("users/" + uid + "/projects/p1/members/me").username, "Ada")
            }
            compare(ScreenFixture.fields("users/me/projects/p1/members/dee").username, "Dee")
        }

        // Below 600 the lead comes from the project's members, under their stored names; a name no
        // user carries is refused with a message and nothing is written.
        function test_narrowLeadPickerAndAnUnknownName() {
            ScreenFixture.put("users/me/projects/p1/members/dee", { uid: "dee", username: "Dee (old)" })
            openProject(2, 4)
            const page = makePage(selectComponent, 560)
            const offered = pick(page, "leadBox", "Dee (old)").offered
            compare(offered.sort(), ["Ada", "Dee (old)"])
            pick(page, "copilotBox", "Bob")
            const before = ScreenFixture.snackTitles().length
            // The narrow layout is taller than the window: scroll down to "Done".
            const scroller = findChild(page, "membersScroller")
            scroller.contentY = scroller.contentHeight - scroller.height
            waitForRendering(page)
            mouseClick(findChild(page, "doneButton"))
            compare(pops.count, 0)
            compare(ScreenFixture.snackTitles().length, before + 1)
            compare(ScreenFixture.snackTitles()[before], "No user is called \"Dee (old)\": choose the lead again")
            compare(ScreenFixture.fields("users/bob/projects/p1"), {})
        }

        function inside(box, item) {
            for (let i = item; i; i = i.parent)
                if (i === box)
                    return true
            return false
        }

        // Tab goes round the picker's names only, never to the boxes or "Done" beneath; Escape
        // closes it without a choice.
        function test_pickerKeepsKeyboardFocus() {
            const page = makePage(selectComponent, 1400)
            mouseClick(findChild(page, "leadBox"))
            const dialog = findChild(page, "namePicker")
            tryVerify(() => dialog && dialog.isOpen)
            const list = findChild(dialog, "pickerList")
            tryCompare(list, "count", 4)
            const names = []
            for (let i = 0; i < 4; ++i)
                names.push(list.itemAtIndex(i).name)
            const visited = []
            const press = function (key) {
                keyClick(key)
                const item = root.Window.activeFocusItem
                verify(inside(dialog.box, item), "focus left the picker for " + (item ? item.objectName : "nothing"))
                compare(item.objectName, "pickerItem")
                visited.push(item.name)
            }
            for (let i = 0; i < 5; ++i)
                press(Qt.Key_Tab)
            press(Qt.Key_Backtab)
            press(Qt.Key_Backtab)
            compare(visited, [names[0], names[1], names[2], names[3], names[0], names[3], names[2]])
            // Return picks the focused name, as a click does.
            keyClick(Qt.Key_Return)
            tryVerify(() => !findChild(page, "namePicker"))
            compare(findChild(findChild(page, "leadBox"), "memberNameText").text, "@" + names[2])
            mouseClick(findChild(page, "copilotBox"))
            tryVerify(() => findChild(page, "namePicker") && findChild(page, "namePicker").isOpen)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !findChild(page, "namePicker"))
            compare(findChild(findChild(page, "copilotBox"), "memberNameText").text, "")
            compare(findChild(findChild(page, "leadBox"), "memberNameText").text, "@" + names[2])
        }

        // Unticking a member whose stored name differs from their user name removes nothing.
        function test_untickUnderAnotherNameStaysTicked() {
            ScreenFixture.put("users/me/projects/p1/members/dee", { uid: "dee", username: "Dee (old)" })
            openProject(2, 4)
            const page = makePage(selectComponent, 1400)
            compare(checklistNames(page).sort(), ["Bob", "Cy", "Dee+"])
            mouseClick(checkRow(page, "Dee"))
            compare(checklistNames(page).sort(), ["Bob", "Cy", "Dee+"])
        }

        // While the change is stored the members list shows its waiting view, then the new names.
        function test_waitingViewWhileMembersAreStored() {
            const list = makePage(listComponent, 1400)
            ScreenFixture.holdListings(true)
            controller.manageProjectMembers("Cy", "Bob", [{ uid: "bob", username: "Bob" }, { uid: "cy", username: "Cy" },
                                                          { uid: "me", username: "Ada" }], [], "Mirrors", "Telescope")
            tryCompare(findChild(list, "membersUpdatingView"), "visible", true)
            compare(findChild(list, "membersUpdatingText").text, "Please wait, members are being updated")
            const select = makePage(selectComponent, 1400)
            compare(findChild(select, "membersUpdatingView").visible, true)
            ScreenFixture.holdListings(false)
            ScreenFixture.releaseListings()
            tryCompare(findChild(list, "membersUpdatingView"), "visible", false, 5000)
            tryCompare(findChild(list, "projectLeadText"), "text", "Bob", 5000)
            tryCompare(findChild(list, "projectMembers"), "count", 3, 5000)
            // The selection screen does not follow the flag once built.
            compare(findChild(select, "membersUpdatingView").visible, true)
        }
    }
}
