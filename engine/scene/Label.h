#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Text drawn as one sprite per letter, from a TrueType font (SDL_ttf) or a
// bitmap font (".fnt" with its page picture). The letters are the label's
// children, reachable by their character index so each can be moved,
// scaled, faded or spun on its own. Colour and opacity cascade to them.
//
// A missing or unreadable font is logged once; the label then keeps its
// text, box and place but draws nothing (hasFont() tells).
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = {});

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);
    bool initWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment hAlign, int maxLineWidth,
                        const Vec2& imageOffset);

    // UTF-8.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters, newlines and spaces included; letter indices run below it.
    int getStringLength() const { return static_cast<int>(_codepoints.size()); }
    // The sprite of the character at the index, or null for one without ink
    // (a space, a newline, a character missing from the font) or out of range.
    Sprite* getLetter(int index) const;

    // The letters' own colour; the label's colour and opacity tint on top.
    void setTextColor(const Color4B& c);
    const Color4B& getTextColor() const { return _textColor; }

    // A text box: a width wraps the lines, a height places them vertically;
    // zero fits that side to the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    // Wrapping without a box (bitmap labels); zero for none.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(_hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    void setBlendFunc(const BlendFunc& f);
    const BlendFunc& getBlendFunc() const { return _blend; }

    bool hasFont() const { return _font.get() != nullptr; }
    // The font file as given (TrueType or bitmap), and which kind it is.
    const std::string& getFontFile() const { return _fontFile; }
    bool isBitmapFont() const { return _bitmap; }
    float getFontSize() const { return _fontSize; }
    const Vec2& getImageOffset() const { return _imageOffset; }
    size_t getLineCount() const { return _lineCount; }

private:
    void assignString(const std::string& text);
    // Rebuilds the letter sprites and the content size from the text.
    void relayout();

    RefPtr<Font> _font;
    std::string _fontFile;
    bool _bitmap = false;
    float _fontSize = 0;
    Vec2 _imageOffset;
    std::string _text;
    std::u32string _codepoints;
    // Children, by character index; held so one taken out stays valid.
    std::vector<RefPtr<Sprite>> _letters;
    Color4B _textColor = Color4B::WHITE;
    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    size_t _lineCount = 0;
};

}  // namespace engine
