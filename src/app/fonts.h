#pragma once

#include <QObject>
#include <QStringList>

class QQuickWindow;

namespace orbel {

// Loads every embedded face: Montserrat, Poppins and Comfortaa. Returns the families loaded.
QStringList loadEmbeddedFonts();

// Start-up loads only the face the splash screen draws with, and the rest once the first frame
// is on screen (the window asks for it through the "Fonts" singleton). Loading a file twice
// is harmless: each file is added once.
QStringList loadFirstFrameFonts();
QStringList loadRemainingFonts();

// QML singleton "Fonts".
class FontLoader : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Loads the remaining faces on the GUI thread after the window's first frame.
    Q_INVOKABLE void loadAfterFirstFrame(QQuickWindow *window);
};

} // namespace orbel
