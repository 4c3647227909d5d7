// The glyphs of the 256 CP437 codes, as a DOS console shows them: in UTF-8,
// as ASCII stand-ins, and in the output's charset.
#include "console.h"

namespace {
// No entry is empty or longer than three bytes, which UnicodeOf relies on when it decodes them.
// Code 0 is a blank like code 32, so a view of it has length 1 rather than 0.
const char* const Glyphs[256] = {
    " ", "\xe2\x98\xba", "\xe2\x98\xbb", "\xe2\x99\xa5", "\xe2\x99\xa6", "\xe2\x99\xa3", "\xe2\x99\xa0", "\xe2\x80\xa2",
    "\xe2\x97\x98", "\xe2\x97\x8b", "\xe2\x97\x99", "\xe2\x99\x82", "\xe2\x99\x80", "\xe2\x99\xaa", "\xe2\x99\xab", "\xe2\x98\xbc",
    "\xe2\x96\xba", "\xe2\x97\x84", "\xe2\x86\x95", "\xe2\x80\xbc", "\xc2\xb6", "\xc2\xa7", "\xe2\x96\xac", "\xe2\x86\xa8",
    "\xe2\x86\x91", "\xe2\x86\x93", "\xe2\x86\x92", "\xe2\x86\x90", "\xe2\x88\x9f", "\xe2\x86\x94", "\xe2\x96\xb2", "\xe2\x96\xbc",
    " ", "!", "\"", "#", "$", "%", "&", "'",
    "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G",
    "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "{", "|", "}", "~", "\xe2\x8c\x82",
    "\xc3\x87", "\xc3\xbc", "\xc3\xa9", "\xc3\xa2", "\xc3\xa4", "\xc3\xa0", "\xc3\xa5", "\xc3\xa7",
    "\xc3\xaa", "\xc3\xab", "\xc3\xa8", "\xc3\xaf", "\xc3\xae", "\xc3\xac", "\xc3\x84", "\xc3\x85",
    "\xc3\x89", "\xc3\xa6", "\xc3\x86", "\xc3\xb4", "\xc3\xb6", "\xc3\xb2", "\xc3\xbb", "\xc3\xb9",
    "\xc3\xbf", "\xc3\x96", "\xc3\x9c", "\xc2\xa2", "\xc2\xa3", "\xc2\xa5", "\xe2\x82\xa7", "\xc6\x92",
    "\xc3\xa1", "\xc3\xad", "\xc3\xb3", "\xc3\xba", "\xc3\xb1", "\xc3\x91", "\xc2\xaa", "\xc2\xba",
    "\xc2\xbf", "\xe2\x8c\x90", "\xc2\xac", "\xc2\xbd", "\xc2\xbc", "\xc2\xa1", "\xc2\xab", "\xc2\xbb",
    "\xe2\x96\x91", "\xe2\x96\x92", "\xe2\x96\x93", "\xe2\x94\x82", "\xe2\x94\xa4", "\xe2\x95\xa1", "\xe2\x95\xa2", "\xe2\x95\x96",
    "\xe2\x95\x95", "\xe2\x95\xa3", "\xe2\x95\x91", "\xe2\x95\x97", "\xe2\x95\x9d", "\xe2\x95\x9c", "\xe2\x95\x9b", "\xe2\x94\x90",
    "\xe2\x94\x94", "\xe2\x94\xb4", "\xe2\x94\xac", "\xe2\x94\x9c", "\xe2\x94\x80", "\xe2\x94\xbc", "\xe2\x95\x9e", "\xe2\x95\x9f",
    "\xe2\x95\x9a", "\xe2\x95\x94", "\xe2\x95\xa9", "\xe2\x95\xa6", "\xe2\x95\xa0", "\xe2\x95\x90", "\xe2\x95\xac", "\xe2\x95\xa7",
    "\xe2\x95\xa8", "\xe2\x95\xa4", "\xe2\x95\xa5", "\xe2\x95\x99", "\xe2\x95\x98", "\xe2\x95\x92", "\xe2\x95\x93", "\xe2\x95\xab",
    "\xe2\x95\xaa", "\xe2\x94\x98", "\xe2\x94\x8c", "\xe2\x96\x88", "\xe2\x96\x84", "\xe2\x96\x8c", "\xe2\x96\x90", "\xe2\x96\x80",
    "\xce\xb1", "\xc3\x9f", "\xce\x93", "\xcf\x80", "\xce\xa3", "\xcf\x83", "\xc2\xb5", "\xcf\x84",
    "\xce\xa6", "\xce\x98", "\xce\xa9", "\xce\xb4", "\xe2\x88\x9e", "\xcf\x86", "\xce\xb5", "\xe2\x88\xa9",
    "\xe2\x89\xa1", "\xc2\xb1", "\xe2\x89\xa5", "\xe2\x89\xa4", "\xe2\x8c\xa0", "\xe2\x8c\xa1", "\xc3\xb7", "\xe2\x89\x88",
    "\xc2\xb0", "\xe2\x88\x99", "\xc2\xb7", "\xe2\x88\x9a", "\xe2\x81\xbf", "\xc2\xb2", "\xe2\x96\xa0", "\xc2\xa0",
};
// A character of plain ASCII in the place of each code: box drawing as "+",
// "-" and "|", the triangles as ">" and "<", letters without their accents.
const char StandIns[] =
    " @@*****#o#o+dd*><|!PS_|^v><L-^v"  // 0-31
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 32-63
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 64-95
    "`abcdefghijklmnopqrstuvwxyz{|}~^"  // 96-127
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"  // 128-159
    "aiounNao?--?\?!<>###|++++++|+++++"  // 160-191
    "++++-++++++++-+++++++++++++#####"  // 192-223
    "aBGpSsutFTOd8fen=+><()/~o..vn2# "  // 224-255
;

// Each code's text in the output's charset; UTF-8 until one is chosen.
std::string OutputGlyphs[256];
// Starting at Utf8 keeps GlyphOf off OutputGlyphs, whose strings are all empty until
// UseOutputCharset has filled them.
Charset Output = Charset::Utf8;

}  // namespace

// The view points into a string literal, so it stays valid for the whole run, whatever charset is
// chosen.
std::string_view Utf8GlyphOf(unsigned char code) { return Glyphs[code]; }

// Decodes the code's UTF-8 text back to its code point, so that Glyphs stays the single table to
// maintain. Code 0 gives 32, as its glyph is a blank.
char32_t UnicodeOf(unsigned char code) {
    // Read as unsigned: where char is signed, a lead byte such as 0xe2 would be negative and pass
    // the test for ASCII.
    const auto* bytes = reinterpret_cast<const unsigned char*>(Glyphs[code]);
    if (bytes[0] < 0x80) return bytes[0];
    // Two bytes: code 128 is c3 87, so 3 << 6 | 7 gives 0xc7.
    if (bytes[0] < 0xe0) return (bytes[0] & 0x1fu) << 6 | (bytes[1] & 0x3fu);
    // Three bytes: code 176 is e2 96 91, so 2 << 12 | 0x16 << 6 | 0x11 gives 0x2591. A four-byte
    // glyph added to the table would be decoded wrongly here.
    return (bytes[0] & 0x0fu) << 12 | (bytes[1] & 0x3fu) << 6 | (bytes[2] & 0x3fu);
}

char AsciiStandIn(unsigned char code) { return StandIns[code]; }

// Outside UTF-8 the view looks into OutputGlyphs, so it must not be kept across a call of
// UseOutputCharset, which assigns those strings anew.
std::string_view GlyphOf(unsigned char code) {
    if (Output == Charset::Utf8) return Glyphs[code];
    return OutputGlyphs[code];
}

Charset OutputCharset() { return Output; }

void UseOutputCharset(Charset charset, std::string (*inLocale)(char32_t)) {
    Output = charset;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<unsigned char>(code);
        std::string text;
        if (charset == Charset::Cp437)
            text = code == 0 ? " " : std::string(1, static_cast<char>(c));
        else if (charset == Charset::Locale && inLocale != nullptr)
            text = inLocale(UnicodeOf(c));
        if (text.empty() || text.size() > 3) text = std::string(1, StandIns[code]);
        OutputGlyphs[code] = text;
    }
}
