#include "ui/font_warm_up.h"

#include "ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

namespace orbel {

FontWarmUp::FontWarmUp()
    : m_thread([this, go = m_go.get_future()]() mutable {
          FcInit();
          const Go told = go.get();
          if (told.toolkitUp) {
              orbel::loadFirstFrameFonts();
              // Adding a face empties the toolkit's list of the faces there are; reading it
              // builds the list again here, rather than at the first text on the window's thread.
              QFontDatabase::families();
          }
          m_done = true;
          if (told.whenDone)
              told.whenDone();
      })
{
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::loadFirstFrameFonts(std::function<void()> whenDone)
{
    if (m_told)
        return;
    m_told = true;
    m_go.set_value({true, std::move(whenDone)});
}

void FontWarmUp::wait()
{
    if (!m_told) {
        m_told = true;
        m_go.set_value({});
    }
    if (m_thread.joinable())
        m_thread.join();
}

void openFirstFrameFaces()
{
    // Every letter of the splash sentence, laid out as Txt lays it out: the face is opened, its
    // shaping tables read and the letters' advances taken once.
    QFont splash(fontFamilyFor(QStringLiteral("Montserrat"), kFirstFrameWeight));
    splash.setWeight(QFont::Weight(kFirstFrameWeight));
    splash.setPixelSize(kFirstFramePixelSize);
    QTextLayout layout(QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ"), splash);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    // Qt Quick's Text asks the toolkit's default face about its weight as it lays a text out.
    (void)QFontInfo(QFont()).weight();
}

} // namespace orbel
