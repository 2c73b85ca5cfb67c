/*
 * Turns UTF-8 into code points and places their glyphs in lines. Text is cut into paragraphs at
 * newlines and each paragraph into lines that fit the wrap width; only then are lines aligned,
 * because the widest line and the line count set the size when the box gives none. Measuring and
 * placing add the same advances and kerning, so aligned lines end where their widths say.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// The bytes C3 A9 give 0x03 shifted by 6 plus 0x29, which is 0xE9. A malformed or cut-off sequence
// yields U+FFFD for its first byte alone and decoding resumes at the next, so C3 41 gives U+FFFD
// and then A.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            // The lead byte says how many continuation bytes follow.
            if ((c >> 5) == 0x6) {
                extra = 1;
                cp = c & 0x1F;
            } else if ((c >> 4) == 0xE) {
                extra = 2;
                cp = c & 0x0F;
            } else if ((c >> 3) == 0x1E) {
                extra = 3;
                cp = c & 0x07;
            } else {
                extra = SIZE_MAX;
            }
        }
        // SIZE_MAX is tested first, as adding it to i would wrap round.
        bool ok = extra != SIZE_MAX && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

struct Line {
    size_t start, end;  // end excludes trailing spaces for measuring
    float width;
};

float advanceOf(Font& font, char32_t c) {
    const Glyph* g = font.getGlyph(c);
    return g ? g->advance : 0.0f;
}

// Pen advance from start to end, kerning included.
float measure(Font& font, const std::u32string& t, size_t start, size_t end) {
    float pen = 0;
    for (size_t j = start; j < end; ++j) {
        if (j > start) pen += font.getKerning(t[j - 1], t[j]);
        pen += advanceOf(font, t[j]);
    }
    return pen;
}

// Runs at least once, so an empty paragraph still takes a line. With wrap 50, every advance 10 and
// no kerning, "aaa bbb" passes 50 at the second b: the line breaks after the space, is trimmed to
// 3 characters and measures 30.
void breakParagraph(Font& font, const std::u32string& t, size_t p0, size_t p1, float wrap, std::vector<Line>& lines) {
    size_t start = p0;
    do {
        size_t end = p1;
        if (wrap > 0) {
            float pen = 0;
            size_t lastBreak = std::u32string::npos;
            for (size_t j = start; j < p1; ++j) {
                float next = pen + advanceOf(font, t[j]) + (j > start ? font.getKerning(t[j - 1], t[j]) : 0.0f);
                // Spaces may hang over the edge. The first character is taken however wide it is,
                // or the line would be empty and the loop never advance.
                if (!isSpace(t[j]) && next > wrap && j > start) {
                    end = lastBreak != std::u32string::npos ? lastBreak : j;
                    break;
                }
                if (isSpace(t[j])) lastBreak = j + 1;
                pen = next;
            }
        }
        size_t trimmed = end;
        while (trimmed > start && isSpace(t[trimmed - 1])) --trimmed;
        lines.push_back({start, trimmed, measure(font, t, start, trimmed)});
        start = end;
        // A wrapped line does not begin with the spaces it was broken at.
        while (start < p1 && isSpace(t[start])) ++start;
    } while (start < p1);
}

}  // namespace

TextLayout::Result TextLayout::layout(Font& font, const std::u32string& text, float wrap, Size box, TextHAlignment h,
                                      TextVAlignment v) {
    Result r;
    std::vector<Line> lines;
    size_t p0 = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes a paragraph as a newline does, so empty text makes one line
        // and a final newline adds an empty one.
        if (i == text.size() || text[i] == U'\n') {
            breakParagraph(font, text, p0, i, wrap, lines);
            p0 = i + 1;
        }
    }
    const float lineHeight = font.getLineHeight();
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    r.lines = lines.size();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    r.size = {box.width > 0 ? box.width : widest, box.height > 0 ? box.height : blockHeight};

    float top = 0;
    // A block taller than its box gets a negative top: 60 in 40, centred, starts at -10.
    if (v == TextVAlignment::CENTER)
        top = (r.size.height - blockHeight) / 2;
    else if (v == TextVAlignment::BOTTOM)
        top = r.size.height - blockHeight;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = 0;
        if (h == TextHAlignment::CENTER)
            x = (r.size.width - l.width) / 2;
        else if (h == TextHAlignment::RIGHT)
            x = r.size.width - l.width;
        const float lineTop = top + lineHeight * static_cast<float>(li);
        float pen = 0;
        for (size_t j = l.start; j < l.end; ++j) {
            if (j > l.start) pen += font.getKerning(text[j - 1], text[j]);
            const Glyph* g = font.getGlyph(text[j]);
            if (!g) continue;
            // A glyph without a page draws nothing but still moves the pen.
            if (g->page) r.glyphs.push_back({j, g, {x + pen + g->offset.x, lineTop + g->offset.y}});
            pen += g->advance;
        }
    }
    return r;
}

}  // namespace engine
