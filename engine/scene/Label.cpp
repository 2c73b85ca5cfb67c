/*
 * Keeps one sprite per inked character and rebuilds them all in relayout() whenever the text, box,
 * wrap width or alignment is set anew. A letter got from getLetter() therefore leaves the label at
 * the next such change, and its actions end with it. Text colour and blend changes go straight to
 * the letters in place, and are stored for the ones built later.
 */
#include "engine/scene/Label.h"

#include <cmath>

#include "engine/render/BitmapFont.h"
#include "engine/render/TtfFont.h"
#include "engine/scene/Sprite.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleasedWith<Label>(
        [&](Label& l) { return l.initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign); });
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth, const Vec2& imageOffset) {
    return createAutoreleasedWith<Label>(
        [&](Label& l) { return l.initWithBMFont(fontFile, text, hAlign, maxLineWidth, imageOffset); });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // Letters are children, so without both cascades the label's own colour and opacity would not
    // reach them.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!init()) return false;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _bitmap = false;
    // The font is looked up at a whole size while _fontSize keeps the one asked for: 23.5 looks up
    // 24. A null font does not fail the init.
    _font = TtfFont::get(fontFile, static_cast<int>(std::lround(fontSize)));
    _dimensions = dimensions;
    _hAlign = hAlign;
    _vAlign = vAlign;
    assignString(text);
    return true;
}

bool Label::initWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment hAlign,
                           int maxLineWidth, const Vec2& imageOffset) {
    if (!init()) return false;
    _fontFile = fontFile;
    _bitmap = true;
    _imageOffset = imageOffset;
    _font = BitmapFont::get(fontFile, imageOffset);
    // Bitmap fonts have no requested size, so the line height stands in; without a font it stays
    // 0.
    if (_font) _fontSize = _font->getLineHeight();
    _hAlign = hAlign;
    _maxLineWidth = static_cast<float>(maxLineWidth > 0 ? maxLineWidth : 0);
    assignString(text);
    return true;
}

void Label::setString(const std::string& text) {
    // The same text keeps its letters (and whatever they are running).
    if (text == _text) return;
    assignString(text);
}

// Has no equal-text test, so the init methods get a layout even when the text matches the initial
// _text.
void Label::assignString(const std::string& text) {
    _text = text;
    _codepoints = decodeUtf8(text);
    relayout();
}

Sprite* Label::getLetter(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _letters.size()) return nullptr;
    return _letters[static_cast<size_t>(index)].get();
}

void Label::setTextColor(const Color4B& c) {
    _textColor = c;
    for (const RefPtr<Sprite>& s : _letters) {
        if (!s) continue;
        s->setColor({c.r, c.g, c.b});
        s->setOpacity(c.a);
    }
}

void Label::setDimensions(float width, float height) {
    _dimensions = {width, height};
    relayout();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = width > 0 ? width : 0;
    relayout();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlign = h;
    _vAlign = v;
    relayout();
}

void Label::setBlendFunc(const BlendFunc& f) {
    _blend = f;
    for (const RefPtr<Sprite>& s : _letters)
        if (s) s->setBlendFunc(f);
}

void Label::relayout() {
    // A letter somebody has already taken out is still held here, and removeChild ignores it
    // because it is no longer a child.
    for (const RefPtr<Sprite>& s : _letters)
        if (s) removeChild(s.get(), true);
    // One empty slot per character keeps the indices in step with the text; characters without a
    // sprite stay null.
    _letters.assign(_codepoints.size(), RefPtr<Sprite>());
    _lineCount = 0;
    if (!_font) {
        setContentSize({_dimensions.width, _dimensions.height});
        return;
    }
    // The box width wins over the line limit: 200 with a limit of 120 wraps at 200, and 0 with 120
    // wraps at 120.
    const float wrap = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    TextLayout::Result r = TextLayout::layout(*_font, _codepoints, wrap, _dimensions, _hAlign, _vAlign);
    _lineCount = r.lines;
    setContentSize(r.size);
    for (const TextLayout::Placed& p : r.glyphs) {
        Sprite* s = Sprite::createWithTexture(p.glyph->page, p.glyph->rect);
        if (!s) continue;
        // Layout gives top-left corners measured downwards, while the sprite is placed by its
        // middle: in a box 40 high, a glyph 10 high with its top at 5 is centred at y = 40 - (5 +
        // 5) = 30.
        const Size gs = p.glyph->rect.size;
        // y up inside the label: the box's top is its content height.
        s->setPosition(p.topLeft.x + gs.width / 2, r.size.height - (p.topLeft.y + gs.height / 2));
        s->setColor({_textColor.r, _textColor.g, _textColor.b});
        s->setOpacity(_textColor.a);
        s->setBlendFunc(_blend);
        addChild(s);
        _letters[p.index] = s;
    }
}

}  // namespace engine
