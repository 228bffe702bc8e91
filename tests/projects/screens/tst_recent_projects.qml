import QtQuick
import QtTest
import Orbel
import Orbel.Core
import Orbel.Test

Item {
    id: root
    width: 2300
    height: 900

    Component {
        id: homeComponent
        RecentProjects {}
    }
    Component {
        id: allComponent
        SeeAllProjects {}
    }

    SignalSpy { id: pushes; target: Navigator; signalName: "pushRequested" }

    TestCase {
        name: "RecentProjects"
        when: windowShown

        property int entries: 0

        // The user "me" with `n` project entries "Project 1" ... and the given extra entries.
        function seed(n, extra) {
            ScreenFixture.clear()
            ScreenFixture.put("users/me", { name: "ada", email: "ada@example.com", profilePhoto: "", noOfProjects: 0 })
            // Ids that list in the order of their numbers.
            for (let i = 1; i <= n; ++i)
                ScreenFixture.put("users/me/projects/p" + (100 + i), { projectId: "p" + i, title: "Project " + i })
            for (const e of (extra || []))
                ScreenFixture.put("users/me/projects/" + e.id, e.fields)
            entries = n + (extra || []).length
        }

        function makeHome(width) {
            Sizes.screenWidth = width
            Sizes.screenHeight = 900
            const page = createTemporaryObject(homeComponent, root, { width: width, height: 900 })
            verify(page)
            tryVerify(() => page.profile && !page.profile.isLoading && page.profile.user.name === "ada"
                            && page.profile.projects.count === entries, 5000)
            return page
        }

        // The home screen asks for the signed-in user's profile only after its first frame, so it
        // is on screen before the reads start.
        function test_readsTheProfileAfterItsFirstFrame() {
            seed(1)
            Sizes.screenWidth = 1400
            const page = createTemporaryObject(homeComponent, root, { width: 1400, height: 900 })
            verify(page.profile)
            compare(page.userId, "me")
            compare(page.profile.userId, "", "nothing is asked before the page is drawn")
            let frames = 0
            const counter = function () { ++frames }
            page.Window.window.frameSwapped.connect(counter)
            tryCompare(page.profile, "userId", "me")
            page.Window.window.frameSwapped.disconnect(counter)
            verify(frames >= 1, "a frame came first")
        }

        function strip(page) { return findChild(page, "projectStrip") }
        function shownTitles(page) {
            const list = strip(page)
            const out = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                // What the tile draws, not only what it was given.
                out.push(findChild(list.itemAtIndex(i), "projectTileTitle").text)
            }
            return out
        }

        function init() {
            pushes.clear()
        }

        function test_tilesByCountAndWidth_data() {
            return [
                { tag: "3 at 1300", n: 3, width: 1300, tiles: 2, seeAll: false },
                { tag: "3 at 1501", n: 3, width: 1501, tiles: 3, seeAll: false },
                { tag: "5 at 1000", n: 5, width: 1000, tiles: 2, seeAll: false },
                // 55% (1265) would cut the fifth tile (1310).
                { tag: "5 at 2300", n: 5, width: 2300, tiles: 5, seeAll: false, strip: 1310 },
                { tag: "6 at 2300", n: 6, width: 2300, tiles: 5, seeAll: true, strip: 1310 },
                { tag: "6 at 700", n: 6, width: 700, tiles: 1, seeAll: true },
                { tag: "6 at 600", n: 6, width: 600, tiles: 0, seeAll: true },
                // 55% would cut the third tile: the strip holds it whole.
                { tag: "6 at 1366", n: 6, width: 1366, tiles: 3, seeAll: true, strip: 780 },
            ]
        }
        function test_tilesByCountAndWidth(data) {
            seed(data.n)
            const page = makeHome(data.width)
            const expected = []
            for (let i = 1; i <= data.tiles; ++i)
                expected.push("Project " + i)
            compare(shownTitles(page), expected)
            compare(findChild(page, "seeAllTile").visible, data.seeAll)
            compare(findChild(page, "noProjectsText").visible, false)
            compare(findChild(page, "projectsHeading").visible, true)
            compare(findChild(page, "projectStrip").width,
                    data.strip !== undefined ? data.strip : data.width >= 600 ? data.width * 0.55 : 0)
        }

        function test_emptyState() {
            seed(0)
            const page = makeHome(1300)
            compare(findChild(page, "noProjectsText").visible, true)
            compare(findChild(page, "projectsContent").visible, false)
            compare(findChild(page, "createProjectButton").visible, true)
        }

        // Entries that could be neither drawn nor opened are left out, and do not count.
        function test_brokenEntriesAreSkipped() {
            seed(1, [ { id: "x1", fields: { title: "No id" } },
                      { id: "x2", fields: { projectId: "x2", title: 7 } },
                      { id: "x3", fields: { projectId: "", title: "Not yet created" } },
                      { id: "x4", fields: { projectId: "x4", title: "Fine" } } ])
            const page = makeHome(2300)
            compare(shownTitles(page), ["Project 1", "Fine"])
            compare(findChild(page, "seeAllTile").visible, false)
        }

        function test_tileOpensTheDashboard() {
            seed(2)
            const page = makeHome(1300)
            tryVerify(() => strip(page).itemAtIndex(1))
            const tile = strip(page).itemAtIndex(1)
            mouseClick(tile)
            compare(pushes.count, 1)
            compare(pushes.signalArguments[0][0], "ProjectDashboard")
            compare(pushes.signalArguments[0][1].projectId, "p2")
        }

        function test_seeAllOpensTheGrid() {
            seed(6)
            const page = makeHome(1300)
            mouseClick(findChild(page, "seeAllTile"))
            compare(pushes.count, 1)
            compare(pushes.signalArguments[0][0], "SeeAllProjects")
        }

        // Tab goes round the creation dialog (both fields, "Cancel", "Confirm"), never to the
        // home screen beneath; Escape closes it and creates nothing.
        function test_createDialogKeepsKeyboardFocus() {
            seed(2)
            const page = makeHome(1300)
            mouseClick(findChild(page, "createProjectButton"))
            const dialog = findChild(page, "createProjectPopUp")
            tryVerify(() => dialog && dialog.isOpen && dialog.profileLoaded, 5000)
            waitForRendering(dialog)
            const owner = function (item) {
                for (let i = item; i; i = i.parent) {
                    if (["projectNameField", "projectDescriptionField", "cancelProjectButton",
                         "confirmProjectButton"].indexOf(i.objectName) >= 0)
                        return i.objectName
                    if (i === dialog.box)
                        return "elsewhere in the dialog"
                }
                return "outside: " + (item ? item.objectName : "nothing")
            }
            // The name field takes what is typed at once.
            tryCompare(findChild(dialog, "projectNameField").controller, "activeFocus", true)
            keyClick(Qt.Key_T)
            compare(findChild(dialog, "projectNameField").text, "t")
            const visited = []
            for (let i = 0; i < 8; ++i) {
                keyClick(Qt.Key_Tab)
                visited.push(owner(root.Window.activeFocusItem))
            }
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            visited.push(owner(root.Window.activeFocusItem))
            compare(visited, ["projectDescriptionField", "cancelProjectButton", "confirmProjectButton",
                              "projectNameField", "projectDescriptionField", "cancelProjectButton",
                              "confirmProjectButton", "projectNameField", "confirmProjectButton"])
            // Escape from a text field closes it too.
            findChild(dialog, "projectDescriptionField").controller.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => !findChild(page, "createProjectPopUp"))
            compare(pushes.count, 0)
            compare(page.profile.projects.count, 2)
        }

        function test_hoverMakesATileOpaque() {
            seed(2)
            const page = makeHome(1300)
            tryVerify(() => strip(page).itemAtIndex(0))
            const tile = strip(page).itemAtIndex(0)
            const fill = findChild(tile, "projectTileFill")
            fuzzyCompare(fill.color.a, 0.5, 0.01)
            mouseMove(tile, tile.width / 2, tile.height / 2)
            tryCompare(fill.color, "a", 1)
            mouseMove(page, 5, page.height - 5)
            tryVerify(() => Math.abs(fill.color.a - 0.5) < 0.01)
        }

        function test_headingSize() {
            seed(1)
            compare(findChild(makeHome(1300), "projectsHeading").size, 100)
            compare(findChild(makeHome(700), "projectsHeading").size, 50)
        }

        // The grid shows every entry, each cell opening its project.
        function test_allProjectsGrid() {
            seed(7)
            const home = makeHome(1300)
            const page = createTemporaryObject(allComponent, root, { width: 1300, height: 900 })
            const grid = findChild(page, "projectGrid")
            tryCompare(grid, "count", 7)
            verify(grid.cellWidth - 30 <= 200)
            tryVerify(() => grid.itemAtIndex(6))
            const cell = grid.itemAtIndex(6)
            compare(findChild(cell, "projectTileTitle").text, "Project 7")
            mouseClick(cell)
            compare(pushes.signalArguments[0][0], "ProjectDashboard")
            compare(pushes.signalArguments[0][1].projectId, "p7")
            verify(home)
        }

        // Screenshots of the home screen with six projects, kept in the build tree.
        function test_screenshots_data() {
            return [ { tag: "1300", width: 1300 }, { tag: "2300", width: 2300 } ]
        }
        function test_screenshots(data) {
            seed(6)
            const page = makeHome(data.width)
            waitForRendering(page)
            const image = grabImage(page)
            compare(image.width, data.width)
            image.save("home-" + data.width + "-six-projects.png")
        }
    }
}
