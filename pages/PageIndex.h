// The pages of a protocol for the session browser: where each page end lies
// (found as playback finds it: a page end code in a record that reaches the
// interpreter), each page's text, and now and then the whole decoder, so that
// any page is shown at once as playback up to it would show it. Built in
// steps of the loop by a decoder of its own; the program's decoder is only
// touched when a page is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "decoder/Decoder.h"

namespace kvd {

// A place in the protocol: the record (its header's offset) and how many of
// its data bytes lie before the place.
struct ProtocolPlace {
    size_t record = 0;
    size_t offset = 0;
};

struct IndexedPage {
    ProtocolPlace end;       // just behind the page end code, or the file's end
    std::string searchText;  // the page as text extraction gives it, SearchFolded
    std::string number;      // the page number its last row shows (ShownPageNumber), or empty
};

enum PageIndexOpen : int { INDEX_OPENED, INDEX_UNREADABLE, INDEX_OLD_FORMAT };

class PageIndex {
public:
    // Reads the file; start is the decoder as playback would find it.
    int Open(const std::string& path, const Decoder& start);
    // Indexes pages for about budgetMs; false once the whole file is indexed.
    bool Step(int64_t budgetMs);
    bool Complete() const { return place_.record >= data_.size(); }
    const std::vector<IndexedPage>& Pages() const { return pages_; }

    // The pages whose text holds the word (UTF-8): case does not matter, and
    // an umlaut matches its capital and its spelling with "e" (ä, Ä, ae).
    // Pages before `from` are not searched.
    std::vector<size_t> Find(const std::string& word, size_t from = 0) const;

    // The page that ends at the place; Pages().size() when none does.
    size_t PageEndingAt(ProtocolPlace place) const;

    // The decoder as playback shows page k at its page end.
    Decoder PageDecoder(size_t k) const;

private:
    struct Checkpoint {
        size_t page;  // the decoder stands at this page's end
        std::unique_ptr<Decoder> decoder;
    };
    // Feeds the records from `from` on up to `to`, or without one up to and
    // including the next page end; returns where it stopped. pageEnd tells
    // whether that is a page end, fed whether any byte reached the decoder.
    ProtocolPlace Feed(Decoder& decoder, ProtocolPlace from, const ProtocolPlace* to, bool& pageEnd, bool& fed) const;
    void TakePage(ProtocolPlace end);

    std::vector<uint8_t> data_;
    std::unique_ptr<Decoder> start_;
    std::unique_ptr<Decoder> work_;  // the indexing decoder, at place_
    ProtocolPlace place_;
    bool single_ = false;  // the first record is the only one played
    std::vector<IndexedPage> pages_;
    std::vector<Checkpoint> checkpoints_;
};

// A click on a page: the program's decoder shows page k of the index as
// playback up to it would, with its own sink; the main window is laid out
// for the page's columns when they differ, and the whole page is drawn anew.
void ShowIndexedPage(const PageIndex& index, size_t k);

// A text folded for search: lower case, umlauts and ß spelled out.
std::string SearchFolded(const std::string& latin1);

}  // namespace kvd
