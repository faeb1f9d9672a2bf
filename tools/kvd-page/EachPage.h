// kvd-page --each-page: every page end of the input as a picture of its own
// (and its text), named by the page number its last row shows, and an index
// page that shows them all in a web browser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kvdpage {

struct EachPageOptions {
    std::string dir;   // where the pictures and texts go
    std::string html;  // where index.html goes; empty for none
    bool text = false;
};

class EachPage {
public:
    explicit EachPage(EachPageOptions options) : options_(std::move(options)) {}

    // Makes the folders; false with a message when they cannot be made.
    bool Begin();
    // One record of the input: the decoder reads it, every page that ends in
    // it is written as it stood at its page end.
    bool Feed(int kind, const uint8_t* data, size_t length);
    // A decoder picture loaded as input is a page of its own.
    void PictureLoaded() { pending_ = true; }
    // A file that holds no page end still ends its page: archived pages often
    // lack the final code. Bytes after a file's page end (a line end) make no
    // page of their own.
    bool EndOfFile();
    // Writes the index page; false with a message when it cannot be written.
    bool Finish();

private:
    struct Page {
        std::string name;
        std::string text;  // ISO 8859-1, CR LF after every row
    };
    bool WritePage();
    std::string NameOfPage();
    void Progress() const;

    EachPageOptions options_;
    std::vector<Page> pages_;
    std::set<std::string> names_;
    bool pending_ = false;   // bytes came since the last page was written
    size_t endsInFile_ = 0;  // page ends read in the file being taken
};

}  // namespace kvdpage
