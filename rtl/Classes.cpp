/*
 * Implements the growable line buffer behind TStrings and the ownership tree of TComponent. Adding
 * a line goes through Extend, which grows the buffer with Grow and records the line's end at once,
 * while text written in place through Room is indexed only when lines are first read or counted. A
 * copy takes exactly the used bytes as its room, and a move leaves its source with no text, no
 * room and no ends. A component joins its owner's list and name map when built and leaves both
 * when destroyed, after deleting what it owns.
 */
#include "rtl/Classes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

TStrings::TStrings(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) Add(line);
}

// The copy's room is just the used bytes, so its first Add grows; ends_ and indexed_ are copied as
// they stand, so lines written in place but not yet read are indexed later from the copied text.
TStrings::TStrings(const TStrings& other)
    : text_(std::make_unique_for_overwrite<char[]>(other.used_)),
      used_(other.used_),
      room_(other.used_),
      ends_(other.ends_),
      indexed_(other.indexed_) {
    std::copy_n(other.text_.get(), used_, text_.get());
}

TStrings& TStrings::operator=(const TStrings& other) {
    // The full copy is built before anything here changes, so a failed allocation leaves this list
    // as it was.
    if (this != &other) *this = TStrings(other);
    return *this;
}

TStrings::TStrings(TStrings&& other) noexcept
    : text_(std::move(other.text_)),
      used_(std::exchange(other.used_, 0)),
      room_(std::exchange(other.room_, 0)),
      ends_(std::move(other.ends_)),
      indexed_(std::exchange(other.indexed_, 0)) {
    // A vector moved from is valid but unspecified, so it is cleared to match the zero used_ and
    // indexed_ of an empty list.
    other.ends_.clear();
}

TStrings& TStrings::operator=(TStrings&& other) noexcept {
    if (this != &other) {
        text_ = std::move(other.text_);
        used_ = std::exchange(other.used_, 0);
        room_ = std::exchange(other.room_, 0);
        ends_ = std::move(other.ends_);
        indexed_ = std::exchange(other.indexed_, 0);
        other.ends_.clear();
    }
    return *this;
}

void TStrings::Add(std::string_view line) {
    char* const end = std::copy(line.begin(), line.end(), Extend(line.size()));
    std::copy(kLineBreak.begin(), kLineBreak.end(), end);
}

char* TStrings::AddBlanks(std::size_t size) {
    char* const line = Extend(size);
    // fill_n returns the byte after the blanks, where the line break goes: size 3 writes three
    // blanks then CR LF and returns the first blank.
    std::copy(kLineBreak.begin(), kLineBreak.end(), std::fill_n(line, size, ' '));
    return line;
}

void TStrings::Grow(std::size_t size) {
    // Growing by at least half keeps adding lines linear overall.
    const std::size_t room = std::max(size, room_ + room_ / 2);
    auto text = std::make_unique_for_overwrite<char[]>(room);
    // Only the used bytes are copied, and the old buffer is freed when text_ is replaced, so
    // pointers from Room or AddBlanks and views from reading become invalid here.
    std::copy_n(text_.get(), used_, text.get());
    text_ = std::move(text);
    room_ = room;
}

void TStrings::IndexWritten() const {
    const std::string_view text = Text();
    // The search starts at indexed_, so each byte is searched once; each line break found adds one
    // end.
    for (std::size_t at = text.find(kLineBreak, indexed_); at != std::string_view::npos;
         at = text.find(kLineBreak, at + kLineBreak.size()))
        ends_.push_back(at);
    indexed_ = used_;
}

void TStrings::Reserve(std::size_t lines, std::size_t bytes) {
    // Only the text is given room: where the lines end is mostly found when
    // they are first read, well after a page is written.
    const std::size_t room = bytes + lines * kLineBreak.size();
    if (room > room_) Grow(room);
}

void TStrings::ThrowOutsideRoom() {
    throw std::out_of_range("TStrings: lines written past the room there is");
}

std::string_view TStrings::operator[](int index) const {
    // Count() first indexes any lines written in place, so they pass the bounds check.
    if (index < 0 || index >= Count())
        throw std::out_of_range("TStrings: no line " + std::to_string(index));
    return Line(static_cast<std::size_t>(index));
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
    // Each is popped and has owner_ cleared before it is deleted, so its destructor does not look
    // for itself in this list or name map.
    while (!owned_.empty()) {
        TComponent* last = owned_.back();
        owned_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
    // The name map entry is dropped only where it points here, so another component of the same
    // name keeps its entry.
    if (owner_) {
        std::erase(owner_->owned_, this);
        if (auto it = owner_->named_.find(name_); it != owner_->named_.end() && it->second == this)
            owner_->named_.erase(it);
    }
}

void TComponent::SetName(std::string name) {
    if (owner_) {
        auto& named = owner_->named_;
        if (auto it = named.find(name_); it != named.end() && it->second == this) named.erase(it);
        // emplace leaves a name already taken with its earlier holder; FindComponent's search of
        // the list finds this one then.
        if (!name.empty()) named.emplace(name, this);
    }
    name_ = std::move(name);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (auto it = named_.find(name); it != named_.end()) return it->second;
    // A name shared with a component since renamed or destroyed.
    auto found = std::find_if(owned_.begin(), owned_.end(),
                              [&](const TComponent* c) { return c->Name() == name; });
    // The first match in creation order, by its current name.
    return found == owned_.end() ? nullptr : *found;
}
