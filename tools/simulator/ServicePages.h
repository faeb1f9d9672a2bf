// The pages a logged-in subscriber reaches by number, and the service's answers around them.
#pragma once

#include <span>
#include <string>

namespace kvd {

struct ServicePage {
    int number;
    const char* title;
    std::string (*build)();
};

// Page 0 is the overview shown after the login; the logout number is not a page.
std::span<const ServicePage> ServicePages();
const ServicePage* FindServicePage(int number);
constexpr int kLogoutNumber = 9;
// A provider of its own behind the service, with its own password prompt.
constexpr int kProviderPageNumber = 8;
constexpr int kProviderPromptRow = 20, kProviderPromptColumn = 12;

std::string OverviewPage();
std::string ColourPage();
std::string MosaicPage();
std::string CharsetPage();
std::string AttributePage();
std::string WidePage();
std::string ProviderPage();
std::string ProviderAnswerPage(bool accepted);
std::string DownloadMenuPage();

std::string PageNotFoundNotice();
std::string GoodbyePage();
std::string RefusedPage();

}  // namespace kvd
