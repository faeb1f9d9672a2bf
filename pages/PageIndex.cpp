#include "pages/PageIndex.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

#include "common/platform/Platform.h"
#include "common/platform/RegularFile.h"
#include "common/text/Latin1Text.h"
#include "decoder/CeptCodes.h"
#include "decoder/CeptParser.h"
#include "decoder/PageDamage.h"
#include "decoder/PageText.h"
#include "pages/PageEntryDialog.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolPlayback.h"

namespace kvd {

namespace {

// A copy of the whole decoder after every so many pages: a page is shown by
// decoding from the copy before it, never from the file's start.
constexpr size_t kCheckpointEvery = 32;

std::unique_ptr<Decoder> QuietCopy(const Decoder& decoder)
{
    auto copy = std::make_unique<Decoder>(decoder);
    // With the original's sink the copy would report to the window while pages are only being
    // read.
    copy->sink = QuietSink();
    return copy;
}

}  // namespace

std::string SearchFolded(const std::string& latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        switch (c) {
        case 0xC4:
        case 0xE4: out += "ae"; continue;
        case 0xD6:
        case 0xF6: out += "oe"; continue;
        case 0xDC:
        case 0xFC: out += "ue"; continue;
        case 0xDF: out += "ss"; continue;
        default: break;
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 0x20);
        // Accented capitals also stand 0x20 below their small letters, as 0xC9 and 0xE9; 0xD7 is
        // the multiplication sign and has no small form.
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c = static_cast<unsigned char>(c + 0x20);
        out += char(c);
    }
    return out;
}

namespace {

// The whole protocol in memory, or false: a file that is no regular file is
// refused before it can block, and one larger than memory is refused as well.
bool ReadWholeProtocol(const std::string& path, std::vector<uint8_t>& data)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    struct stat st {};
    bool whole = fstat(fd, &st) == 0;
    try {
        if (whole) data.resize(size_t(st.st_size));
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    for (size_t got = 0; whole && got < data.size();) {
        const ssize_t n = read(fd, data.data() + got, data.size() - got);
        if (n <= 0)
            whole = false;
        else
            got += size_t(n);
    }
    close(fd);
    if (!whole) data.clear();
    return whole;
}

}  // namespace

int PageIndex::Open(const std::string& path, const Decoder& start)
{
    *this = PageIndex{};
    if (!ReadWholeProtocol(path, data_)) return INDEX_UNREADABLE;
    if (IsOldProtocol(data_.data(), std::min(data_.size(), kOldFormatProbe))) {
        data_.clear();
        return INDEX_OLD_FORMAT;
    }
    start_ = QuietCopy(start);
    // Done before work_ is copied, so that indexing and later replays from start_ begin in the
    // same state.
    ForgetSequence(*start_);
    work_ = std::make_unique<Decoder>(*start_);
    single_ = data_.size() > kRecordHeaderSize && (GetRecordHeader(data_.data()).kind & kSingleRecordFlag);
    return INDEX_OPENED;
}

ProtocolPlace PageIndex::Feed(Decoder& decoder, ProtocolPlace from, const ProtocolPlace* to, bool& pageEnd,
                              bool& fed) const
{
    pageEnd = fed = false;
    ProtocolPlace p = from;
    // Playback stops where a header has no data byte after it or claims none.
    while (p.record + kRecordHeaderSize < data_.size()) {
        const RecordHeader header = GetRecordHeader(data_.data() + p.record);
        if (header.length == 0) break;
        const int kind = header.kind & ~kSingleRecordFlag;
        const uint8_t* bytes = data_.data() + p.record + kRecordHeaderSize;
        // A record cut off by the file's end is taken as far as it goes: 50 bytes claimed with 20
        // left give 20.
        const size_t length = std::min<size_t>(header.length, data_.size() - p.record - kRecordHeaderSize);
        // A target at data_.size() matches no record, so the loop then runs to the end of
        // playback.
        const bool last = to && to->record == p.record;
        size_t end = last ? std::min(to->offset, length) : length;
        if (!to && kind != FRAME_TRANSPARENT && p.offset < length) {
            if (const void* dct = std::memchr(bytes + p.offset, cept::DCT, length - p.offset)) {
                // The end code itself belongs to the page: found at index 3 it gives end 4, and
                // the next call goes on from offset 4 of the same record.
                end = size_t(static_cast<const uint8_t*>(dct) - bytes) + 1;
                pageEnd = true;
            }
        }
        if (end > p.offset && kind != FRAME_TRANSPARENT) {
            DecoderFeed(decoder, bytes + p.offset, end - p.offset, kind);
            fed = true;
        }
        p.offset = std::max(p.offset, end);
        if (last || pageEnd) return p;
        if (single_) break;
        p.record += kRecordHeaderSize + length;
        p.offset = 0;
    }
    // Once Step has stored this place, Complete() is true.
    return ProtocolPlace{data_.size(), 0};
}

void PageIndex::TakePage(ProtocolPlace end)
{
    IndexedPage page;
    page.end = end;
    {
        // WholePageText and ShownPageNumber take no decoder; this object makes them read work_
        // inside the block.
        UsingDecoder reading(*work_);
        page.searchText = SearchFolded(WholePageText());
        page.number = ShownPageNumber();
        // Nothing ever draws this decoder: what it would owe the window is forgotten.
        TakeDamage();
    }
    pages_.push_back(std::move(page));
    // work_ stands at the end of the page just added, so the copy belongs to that page: page 31
    // after 32 pages, page 63 after 64.
    if (pages_.size() % kCheckpointEvery == 0) checkpoints_.push_back({pages_.size() - 1, QuietCopy(*work_)});
}

bool PageIndex::Step(int64_t budgetMs)
{
    const int64_t start = Plat().MonotonicMs();
    // The clock is looked at only between pages, so a long page can overrun the budget.
    while (!Complete() && Plat().MonotonicMs() - start < budgetMs) {
        const ProtocolPlace from = place_;
        bool pageEnd = false, fed = false;
        place_ = Feed(*work_, from, nullptr, pageEnd, fed);
        if (pageEnd) {
            TakePage(place_);
        } else if (fed) {
            // What follows the last page end is shown when playback ends: a page as well.
            TakePage(ProtocolPlace{data_.size(), 0});
        }
    }
    return !Complete();
}

std::vector<size_t> PageIndex::Find(const std::string& word, size_t from) const
{
    const std::string folded = SearchFolded(Latin1FromUtf8(word));
    std::vector<size_t> hits;
    // An empty word would be found in every page.
    if (folded.empty()) return hits;
    for (size_t k = from; k < pages_.size(); ++k)
        if (pages_[k].searchText.find(folded) != std::string::npos) hits.push_back(k);
    return hits;
}

size_t PageIndex::PageEndingAt(ProtocolPlace place) const
{
    const auto before = [](const IndexedPage& page, ProtocolPlace p) {
        return page.end.record < p.record || (page.end.record == p.record && page.end.offset < p.offset);
    };
    // pages_ is in file order, as the binary search needs. The result is merely the first page
    // that does not end before the place, so it still has to be compared for equality.
    const auto it = std::lower_bound(pages_.begin(), pages_.end(), place, before);
    const bool found = it != pages_.end() && it->end.record == place.record && it->end.offset == place.offset;
    return found ? size_t(it - pages_.begin()) : pages_.size();
}

Decoder PageIndex::PageDecoder(size_t k) const
{
    // Finds the last checkpoint at or before k: with copies at 31 and 63, page 40 starts from 31
    // and replays pages 32 to 40. Page 10 starts from start_ and the first record, and page 31
    // needs no feeding. k must be below Pages().size().
    const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), k,
                                        [](size_t page, const Checkpoint& c) { return page < c.page; });
    const Checkpoint* from = after == checkpoints_.begin() ? nullptr : &*(after - 1);
    Decoder decoder = from ? *from->decoder : *start_;
    bool pageEnd = false, fed = false;
    Feed(decoder, from ? pages_[from->page].end : ProtocolPlace{}, &pages_[k].end, pageEnd, fed);
    return decoder;
}

void ShowIndexedPage(const PageIndex& index, size_t k)
{
    if (k >= index.Pages().size()) return;
    Decoder& shown = TheDecoder();
    const int columns = shown.screen.lastColumn;
    Decoder page = index.PageDecoder(k);
    // The replayed decoder carries the quiet sink; assigned as it is, it would cut the program's
    // decoder off from its window.
    page.sink = shown.sink;
    shown = page;
    UsingDecoder drawing(shown);
    if (LastColumn() != columns) Sink().layout.relayout(LastColumn() + 1);
    // Whatever the window showed before goes: the page's colours, its background, every cell.
    TakeDamage();
    Sink().drawing.colourTableChanged();
    Sink().drawing.paintBackground(Screen().fullScreenColour);
    // Marking every row makes drawScreen paint the whole page, so this comes after TakeDamage has
    // dropped the older marks.
    DamageRows(shown, 0, LastRow(shown));
    Sink().drawing.drawScreen();
}

}  // namespace kvd
