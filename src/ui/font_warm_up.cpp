#include "ui/font_warm_up.h"

#include "ui/fonts.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace orbel {

FontWarmUp::FontWarmUp()
    : m_thread([toolkitUp = m_toolkitUp.get_future()]() mutable {
          FcInit();
          if (!toolkitUp.get())
              return;
          orbel::loadFirstFrameFonts();
          // Adding a face empties the toolkit's list of the faces there are; reading it builds
          // the list again here, rather than at the first text on the window's thread.
          QFontDatabase::families();
      })
{
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::loadFirstFrameFonts()
{
    if (m_told)
        return;
    m_told = true;
    m_toolkitUp.set_value(true);
}

void FontWarmUp::wait()
{
    if (!m_told) {
        m_told = true;
        m_toolkitUp.set_value(false);
    }
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace orbel
