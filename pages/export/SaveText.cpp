/*
 * Takes the page's rows from the decoder screen with CR and LF after each and hands them to the
 * file in one write.
 */
#include "pages/export/SaveText.h"

#include "decoder/DecoderScreen.h"
#include "decoder/render/ScreenText.h"
#include "pages/export/WholeFile.h"

namespace kvd {

std::string PageTextAsShown() { return ShownText({0, LastRow(), LastColumn(), 0}, TEXT_CR | TEXT_LF); }

int SaveText(const std::string& path)
{
    const std::string text = PageTextAsShown();
    return WriteWholeFile(path, text.data(), text.size()) ? 1 : 0;
}

}  // namespace kvd
