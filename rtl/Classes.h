// Base classes of the toolkit: objects, owned components, string lists and
// the click event. Plain C++.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// An ordered list of text lines, kept in one buffer as the list's text: every
// line followed by a line break (CR LF), and where each line ends. Lines are
// only ever appended, so adding one costs no allocation of its own, and
// reading one gives a view into the text, valid until the next line is added.
class TStrings {
public:
    class Iterator;

    TStrings() = default;
    TStrings(std::initializer_list<std::string_view> lines);
    TStrings(const TStrings& other);
    TStrings& operator=(const TStrings& other);
    // A list moved from is left empty.
    TStrings(TStrings&& other) noexcept;
    TStrings& operator=(TStrings&& other) noexcept;
    ~TStrings() = default;

    void Add(std::string_view line);
    // Appends a line of `size` blanks and returns its first byte, so that the
    // caller writes the line in place; valid until the next line is added.
    char* AddBlanks(std::size_t size);
    // For a writer that writes lines straight into the text: returns the end
    // of the text, with room for `size` bytes after it. The lines written
    // there, each followed by CR LF and holding no CR LF of its own, are then
    // added with LinesWritten(their size, the last one's CR LF included);
    // whatever the writer wrote past them is not part of the text. Valid
    // until more room is asked for or a line is added otherwise.
    char* Room(std::size_t size) {
        if (used_ + size > room_) Grow(used_ + size);
        return text_.get() + used_;
    }
    // Where those lines end is found from their line breaks only when a line
    // is first read or counted: a writer of whole pages pays nothing per line.
    // Raises std::out_of_range for more than the room there is.
    void LinesWritten(std::size_t size) {
        if (size > room_ - used_) ThrowOutsideRoom();
        used_ += size;
    }
    // Makes room for `lines` lines of `bytes` bytes in all (line breaks not
    // counted), so that adding up to that much never moves the text.
    void Reserve(std::size_t lines, std::size_t bytes);

    int Count() const { return static_cast<int>(Ends().size()); }
    // Raises std::out_of_range for an index outside 0 to Count() - 1.
    std::string_view operator[](int index) const;
    // Every line in order, each followed by CR LF.
    std::string_view Text() const { return {text_.get(), used_}; }

    static constexpr std::string_view kLineBreak = "\r\n";

    Iterator begin() const;
    Iterator end() const;

private:
    std::string_view Line(std::size_t index) const {
        const std::vector<std::size_t>& ends = Ends();
        const std::size_t start = index == 0 ? 0 : ends[index - 1] + kLineBreak.size();
        return {text_.get() + start, ends[index] - start};
    }
    // Where each line ends, lines written in place included.
    const std::vector<std::size_t>& Ends() const {
        if (indexed_ != used_) IndexWritten();
        return ends_;
    }
    // Adds the ends of the lines written in place since the last line was
    // indexed, found from their line breaks.
    void IndexWritten() const;
    // Room for a line of `size` bytes and its line break at the end of the
    // text, neither of them written yet.
    char* Extend(std::size_t size) {
        const std::size_t start = used_;
        const std::size_t end = start + size + kLineBreak.size();
        if (end > room_) Grow(end);
        if (indexed_ != start) IndexWritten();
        used_ = indexed_ = end;
        ends_.push_back(start + size);
        return text_.get() + start;
    }
    // Makes room for at least `size` bytes of text.
    void Grow(std::size_t size);
    [[noreturn]] static void ThrowOutsideRoom();

    // The lines' text in the first used_ of room_ bytes; the rest is room for
    // more, left unset, so that a line is added without filling it first.
    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
    std::size_t room_ = 0;
    // Of line i: where its line break starts in text_; the lines in the first
    // indexed_ bytes of the text, the rest written in place and not yet read.
    // Kept up to date on reading, hence mutable.
    mutable std::vector<std::size_t> ends_;
    mutable std::size_t indexed_ = 0;
};

// Reads the lines in order, each as a view into the buffer.
class TStrings::Iterator {
public:
    using iterator_category = std::input_iterator_tag;
    using iterator_concept = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    Iterator() = default;
    std::string_view operator*() const { return lines_->Line(index_); }
    Iterator& operator++() {
        ++index_;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++index_;
        return before;
    }
    bool operator==(const Iterator&) const = default;

private:
    friend class TStrings;
    Iterator(const TStrings* lines, std::size_t index) : lines_(lines), index_(index) {}

    const TStrings* lines_ = nullptr;
    std::size_t index_ = 0;
};

inline TStrings::Iterator TStrings::begin() const { return {this, 0}; }
inline TStrings::Iterator TStrings::end() const { return {this, Ends().size()}; }

// A named object owned by another; the owner destroys what it owns, last
// created first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    TComponent* Owner() const { return owner_; }

    // The owned component of that name, or nullptr.
    TComponent* FindComponent(const std::string& name) const;
    const std::vector<TComponent*>& Components() const { return owned_; }

private:
    std::string name_;
    TComponent* owner_;
    std::vector<TComponent*> owned_;
    // Owned components by name, so that a form of a hundred controls finds
    // each at once. Where two share a name, one of them is here.
    std::unordered_map<std::string, TComponent*> named_;
};
