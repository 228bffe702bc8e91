#include "ui/keys/shortcut_sheet.h"

namespace orbel::keys {

QList<Shortcut> shortcutSheet()
{
    const QString everywhere = QStringLiteral("Everywhere");
    const QString signIn = QStringLiteral("Sign-in screen");
    const QString board = QStringLiteral("Task board");
    const QString notes = QStringLiteral("Notes");
    const QString picker = QStringLiteral("Date picker");
    const QString timeline = QStringLiteral("Timeline");
    return {
        {QStringLiteral("sheet"), everywhere, QStringLiteral("?"), QStringLiteral("Show these shortcuts")},
        {QStringLiteral("tab"), everywhere, QStringLiteral("Tab / Shift+Tab"),
         QStringLiteral("Go to the next or the previous control")},
        {QStringLiteral("press"), everywhere, QStringLiteral("Space"),
         QStringLiteral("Press the focused button, tick the focused box")},
        {QStringLiteral("escape"), everywhere, QStringLiteral("Escape"),
         QStringLiteral("Close the dialog, form, menu or drawer on top")},
        {QStringLiteral("undo"), everywhere, QStringLiteral("Ctrl+Z"),
         QStringLiteral("Press \"Undo\" while a snack bar offers it")},
        {QStringLiteral("scrollSheet"), everywhere, QStringLiteral("Up / Down, Page Up / Page Down"),
         QStringLiteral("Scroll this list where it does not fit")},
        {QStringLiteral("signIn"), signIn, QStringLiteral("Return in \"Password\""), QStringLiteral("Sign in")},
        {QStringLiteral("signUp"), signIn, QStringLiteral("Return in \"Confirm password\""), QStringLiteral("Sign up")},
        {QStringLiteral("reset"), signIn, QStringLiteral("Return in the reset box"), QStringLiteral("Proceed")},
        {QStringLiteral("filter"), board, QStringLiteral("/ or Ctrl+F"), QStringLiteral("Go to the filter")},
        {QStringLiteral("clearFilter"), board, QStringLiteral("Escape in the filter"),
         QStringLiteral("Clear the filter")},
        {QStringLiteral("moveCard"), board, QStringLiteral("Ctrl+Left / Ctrl+Right"),
         QStringLiteral("Move the focused card a column left or right")},
        {QStringLiteral("cancelDrag"), board, QStringLiteral("Escape while dragging a card"),
         QStringLiteral("Let go of the card where it was")},
        {QStringLiteral("send"), notes, QStringLiteral("Return"), QStringLiteral("Send the comment")},
        {QStringLiteral("newLine"), notes, QStringLiteral("Shift+Return"),
         QStringLiteral("Start a new line in the comment")},
        {QStringLiteral("day"), picker, QStringLiteral("Left / Right"), QStringLiteral("The day before or after")},
        {QStringLiteral("week"), picker, QStringLiteral("Up / Down"), QStringLiteral("The week before or after")},
        {QStringLiteral("month"), picker, QStringLiteral("Page Up / Page Down"),
         QStringLiteral("The month before or after")},
        {QStringLiteral("pick"), picker, QStringLiteral("Return"), QStringLiteral("Pick the selected day")},
        {QStringLiteral("page"), timeline, QStringLiteral("Left / Right"), QStringLiteral("The page before or after")},
        {QStringLiteral("zoom"), timeline, QStringLiteral("+ / -"), QStringLiteral("Zoom in or out")},
    };
}

} // namespace orbel::keys
