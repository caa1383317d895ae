// Encoding of the page: UTF-8 lines to Shift-JIS (code page 932) bytes.
#include "html/file.h"

#include <iconv.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "html/page.h"
#include "rtl/SysUtils.h"

namespace html {

namespace {

[[noreturn]] void ThrowWriteError() { throw EWriteError(std::string(SWriteError)); }

// Runs of non-ASCII text converted before, with their code page 932 bytes.
// A page repeats a handful of runs (the labels, "日記入欄", the ideographic
// space) dozens of times, and a lookup is far cheaper than a conversion. Only
// what iconv produced is stored.
class RunCache {
public:
    static constexpr std::size_t kMaxRun = 24;  // longer runs are not kept
    static_assert(kMaxRun <= UINT8_MAX, "an entry's sizes are single bytes");

    // Copies the stored bytes of `run` to `dest` and returns their end, or
    // returns nullptr if `run` is not stored.
    char* CopyStored(std::string_view run, char* dest) const {
        const Entry& e = entries_[Slot(run)];
        if (e.runSize == 0 || std::string_view(e.run, e.runSize) != run) return nullptr;
        return std::copy_n(e.bytes, e.bytesSize, dest);
    }

    void Put(std::string_view run, std::string_view bytes) {
        if (run.size() > kMaxRun || bytes.size() > kMaxRun) return;
        Entry& e = entries_[Slot(run)];
        e.runSize = static_cast<std::uint8_t>(run.size());
        e.bytesSize = static_cast<std::uint8_t>(bytes.size());
        std::memcpy(e.run, run.data(), run.size());
        std::memcpy(e.bytes, bytes.data(), bytes.size());
    }

private:
    static constexpr std::size_t kSlots = 64;

    struct Entry {
        std::uint8_t runSize = 0;  // 0: empty; a run is never empty
        std::uint8_t bytesSize = 0;
        char run[kMaxRun];
        char bytes[kMaxRun];
    };

    // The length and the first and last bytes tell the runs of a page apart
    // (every one of them has a slot of its own); a clash costs a conversion.
    static std::size_t Slot(std::string_view run) {
        const auto front = static_cast<unsigned char>(run.front());
        const auto back = static_cast<unsigned char>(run.back());
        return (run.size() * 7 + front * 3 + back) % kSlots;
    }

    std::array<Entry, kSlots> entries_{};
};

// One conversion descriptor per thread, opened on first use and kept open:
// opening one costs far more than converting a page.
class Cp932Converter {
public:
    Cp932Converter() : cd_(iconv_open("CP932", "UTF-8")) {}
    ~Cp932Converter() {
        if (ok()) iconv_close(cd_);
    }
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Writes the code page 932 bytes of a run of non-ASCII text at `dest` and
    // returns their end: never more bytes than `run` has, as iconv is given
    // no more room (code page 932 never needs more bytes than UTF-8 for the
    // same characters), and the cache keeps only what iconv wrote.
    char* Put(std::string_view run, char* dest) {
        if (char* const end = cache_.CopyStored(run, dest)) return end;
        char* const end = Convert(run, dest);
        cache_.Put(run, std::string_view(dest, static_cast<std::size_t>(end - dest)));
        return end;
    }

private:
    char* Convert(std::string_view text, char* dest) {
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        std::size_t destLeft = text.size();
        const std::size_t result = iconv(cd_, &in, &inLeft, &dest, &destLeft);
        if (result != 0 || inLeft != 0) {
            // Invalid UTF-8, an incomplete character or one that code page 932
            // lacks; a non-zero count would be a lossy substitution.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            ThrowWriteError();
        }
        return dest;
    }

    iconv_t cd_;
    RunCache cache_;
};

Cp932Converter& Converter() {
    thread_local Cp932Converter converter;
    if (!converter.ok()) ThrowWriteError();
    return converter;
}

// The text is copied sixteen bytes at a time, and read two such blocks at a
// time.
constexpr std::size_t kBlock = 16;
constexpr std::size_t kStep = 2 * kBlock;

// Copies a block of sixteen bytes from `in` to `dest` and returns one bit for
// each byte that is not ASCII (its top bit set), the first byte's lowest.
unsigned CopyBlock(const char* in, char* dest) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), block);
    return static_cast<unsigned>(_mm_movemask_epi8(block));
#else
    std::memcpy(dest, in, kBlock);
    unsigned others = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        others |= static_cast<unsigned>(static_cast<unsigned char>(in[i]) >> 7) << i;
    return others;
#endif
}

// Copies two blocks, as CopyBlock does, and returns the bits of both, the
// first block's in the low half.
unsigned CopyStep(const char* in, char* dest) {
    return CopyBlock(in, dest) | CopyBlock(in + kBlock, dest + kBlock) << kBlock;
}

bool IsAscii(unsigned char c) { return c < 0x80; }

// Length of the leading run of other bytes, the first `known` of which are
// known to be other bytes. A run of valid UTF-8 always ends on a character
// boundary.
std::size_t OtherLength(std::string_view s, std::size_t known = 0) {
    std::size_t i = known;
    while (i < s.size() && !IsAscii(s[i])) ++i;
    return i;
}

std::string EncodeShiftJis(std::string_view text) {
    // The lines' text has its CR LF after every line already, and ASCII is the
    // same in both encodings: it is copied as it is, a block at a time, and
    // only the runs of other bytes between are converted. Those never grow, so
    // the file fits into as many bytes, and the bytes are written no further
    // ahead than the text is read: every block stored whole fits.
    std::string out(text.size(), '\0');
    char* dest = out.data();
    const char* in = text.data();
    const char* const end = in + text.size();
    Cp932Converter* converter = nullptr;
    const auto convert = [&](std::size_t other) {
        if (!converter) converter = &Converter();
        dest = converter->Put({in, other}, dest);
        in += other;
        // The blocks stored whole after this fit only while the bytes are no
        // further ahead than the text.
        if (dest - out.data() > in - text.data())
            throw std::logic_error("a converted run came out longer than it went in");
    };
    while (static_cast<std::size_t>(end - in) >= kStep) {
        const unsigned others = CopyStep(in, dest);
        if (others == 0) {
            in += kStep;
            dest += kStep;
            continue;
        }
        // ASCII up to the first other byte, then the run of other bytes from
        // there: its length is read off the blocks' bits where it ends within
        // them, as the runs of a page do.
        const auto ascii = static_cast<std::size_t>(std::countr_zero(others));
        in += ascii;
        dest += ascii;
        const auto other = static_cast<std::size_t>(std::countr_one(others >> ascii));
        convert(ascii + other < kStep
                    ? other
                    : OtherLength({in, static_cast<std::size_t>(end - in)}, other));
    }
    // The last bytes, fewer than two blocks.
    while (in != end) {
        std::size_t ascii = 0;
        while (in + ascii != end && IsAscii(in[ascii])) ++ascii;
        dest = std::copy_n(in, ascii, dest);
        in += ascii;
        if (in != end) convert(OtherLength({in, static_cast<std::size_t>(end - in)}));
    }
    out.resize(static_cast<std::size_t>(dest - out.data()));
    return out;
}

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        std::uint32_t c;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, c = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, c = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = c << 6 | (next & 0x3Fu);
        }
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Where the line after the first "<head>" line starts in `text`, or npos.
std::size_t DeclarationStart(std::string_view text) {
    constexpr std::string_view kHead = "<head>\r\n";
    if (text.starts_with(kHead)) return kHead.size();
    const std::size_t at = text.find("\r\n<head>\r\n");
    return at == std::string_view::npos ? at : at + Lines::kLineBreak.size() + kHead.size();
}

// The text of the lines, with a declaration of another encoding written as
// this one's. The head declares the encoding on the line after "<head>", so
// only that line is looked at, and only a page that declares another encoding
// there is copied.
std::optional<std::string> Redeclared(std::string_view text, Encoding encoding) {
    const std::size_t start = DeclarationStart(text);
    const std::size_t end = text.find(Lines::kLineBreak, start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view declared = text.substr(start, end - start);
    const std::string own = EncodingDeclaration(encoding);
    if (declared == own) return std::nullopt;
    for (const EncodingChoice& other : kEncodings) {
        if (declared != EncodingDeclaration(other.encoding)) continue;
        std::string swapped(text.substr(0, start));
        swapped += own;
        swapped += text.substr(end);
        return swapped;
    }
    return std::nullopt;
}

}  // namespace

std::string EncodeDocument(const Lines& doc, Encoding encoding) {
    const std::optional<std::string> redeclared = Redeclared(doc.Text(), encoding);
    const std::string_view text = redeclared ? *redeclared : doc.Text();
    switch (encoding) {
        case Encoding::ShiftJis: return EncodeShiftJis(text);
        case Encoding::Utf8:
            if (!IsUtf8(text)) ThrowWriteError();
            return std::string(text);
    }
    throw std::invalid_argument("no such encoding");
}

}  // namespace html
