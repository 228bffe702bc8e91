#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// Loads every embedded face: Montserrat, Poppins and Comfortaa. Returns the families loaded.
// Each file is added once, so calling it again only adds what is not loaded yet.
QStringList loadEmbeddedFonts();

// The face of the splash screen's sentence (SplashScreen.qml): Montserrat semi-bold, 22 pixels.
inline constexpr int kFirstFrameWeight = 600;
inline constexpr int kFirstFramePixelSize = 22;

// Start-up loads only the face the splash screen draws with, and the rest once the first frame
// is on screen (the shell built after it asks for them through the "Fonts" singleton).
QStringList loadFirstFrameFonts();

// The web-font files name each weight as a family of its own ("Montserrat SemiBold"), and only
// the regular and bold files join the plain family. This gives the family that holds the face of
// `weight` (CSS-style, 100..900) among the faces loaded so far, the nearest weight when that one
// is not loaded; `family` itself when none of its faces is embedded.
QString fontFamilyFor(const QString &family, int weight);

// QML singleton "Fonts".
class FontLoader : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fonts)
    QML_SINGLETON
    // Goes up each time more faces are loaded, so bindings that pick a family read it again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    using QObject::QObject;
    int revision() const;
    // Loads the faces not loaded yet, on the GUI thread, and tells the bindings that pick one.
    Q_INVOKABLE void loadRemaining();
    // fontFamilyFor(); pass `revision` so a binding follows later loads.
    Q_INVOKABLE QString family(const QString &family, int weight, int revision = 0) const;

Q_SIGNALS:
    void revisionChanged();
};

} // namespace orbel
