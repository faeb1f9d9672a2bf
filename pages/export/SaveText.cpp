/*
 * Fetches the page's text and hands it to WriteWholeFile, turning success into 1.
 */
#include "pages/export/SaveText.h"

#include "decoder/PageText.h"
#include "pages/export/WholeFile.h"

namespace kvd {

int SaveText(const std::string& path)
{
    const std::string text = WholePageText();
    return WriteWholeFile(path, text.data(), text.size()) ? 1 : 0;
}

}  // namespace kvd
