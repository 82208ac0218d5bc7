// Pictures from outside: the declared size is read and judged before any decoding, and only PNG and JPEG
// decode.
#include "platform/render/PictureDecoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/platform/render/PictureBytes.h"

namespace {

using picturebytes::Encode;
using picturebytes::PngDeclaring;
using picturebytes::PngHeaderOnly;

// One row of the header table. `readable` decides which fields count: when true, the format and
// size are compared and `error` is ignored; when false, only `error` is compared, so the format
// and zero sizes in such rows are fillers.
struct HeaderCase {
    const char* name;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
    std::string bytes;
    bool readable;
    PictureFormat format;
    int width, height;
    const char* error;  // part of the error when not readable
};

std::string Jpeg(std::string segments) {
    return std::string("\xFF\xD8", 2) + segments;
}

// A JPEG frame header (SOF0) declaring width x height.
std::string Sof(int marker, int width, int height) {
    std::string s("\xFF", 1);
    s += char(marker);
    s += std::string("\x00\x11\x08", 3);  // length 17, precision 8
    // The height goes before the width, each with its high byte first: 480 is 0x01E0 and is
    // written as 01 E0.
    s += char(height >> 8);
    s += char(height & 0xFF);
    s += char(width >> 8);
    s += char(width & 0xFF);
    // Ten filler bytes make the segment as long as it declares: 2 for the length itself, 1 for the
    // precision, 4 for the sizes and these 10 add up to 17.
    s += std::string(10, '\x01');
    return s;
}

// An application segment to step over. Its length 6 counts its own two bytes and the four letters,
// so a reader that adds it after the marker lands on the next marker.
const std::string kApp0 = std::string("\xFF\xE0\x00\x06JFIF", 8);

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, ReadsTheDeclaredSizeOrSaysWhyNot) {
    const HeaderCase& c = GetParam();
    std::string error;
    const std::optional<PictureHeader> header = PictureDecoder::ReadHeader(c.bytes, error);
    // Stops the case on a mismatch, because the comparisons below would otherwise read through an
    // empty optional.
    ASSERT_EQ(header.has_value(), c.readable) << error;
    if (c.readable) {
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Each name becomes the suffix of a test name, so names must be unique and free of spaces and
// punctuation. The refused rows sit close to a boundary: 20 bytes of PNG end after the width and
// before the height (8 signature, 8 length and type, 4 width), 0x80000000 is one more than a
// signed 32-bit integer holds, and a JPEG length of 1 cannot even cover its own two bytes. 0xC4
// lies among the frame markers but starts a Huffman table.
INSTANTIATE_TEST_SUITE_P(
    Headers, PictureHeaderTest,
    ::testing::Values(
        HeaderCase{"PngIhdr", PngHeaderOnly(300, 200), true, PictureFormat::Png, 300, 200, ""},
        HeaderCase{"PngEncoded", Encode(7, 5, 1, 2, 3), true, PictureFormat::Png, 7, 5, ""},
        HeaderCase{"PngHugeDeclared", PngHeaderOnly(60000, 60000), true, PictureFormat::Png, 60000, 60000, ""},
        HeaderCase{"PngTruncated", PngHeaderOnly(10, 10).substr(0, 20), false, PictureFormat::Png, 0, 0,
                   "truncated"},
        HeaderCase{"PngZeroWide", PngHeaderOnly(0, 10), false, PictureFormat::Png, 0, 0, "invalid size"},
        HeaderCase{"PngSignedOverflow", PngHeaderOnly(0x80000000u, 10), false, PictureFormat::Png, 0, 0,
                   "invalid size"},
        HeaderCase{"PngOtherFirstChunk",
                   std::string("\x89PNG\r\n\x1A\n", 8) + picturebytes::Big32(13) + "tEXt" + std::string(13, 'a'),
                   false, PictureFormat::Png, 0, 0, "IHDR"},
        HeaderCase{"JpegEncoded", Encode(9, 6, 200, 100, 50, 255, true), true, PictureFormat::Jpeg, 9, 6, ""},
        HeaderCase{"JpegAfterAppSegment", Jpeg(kApp0 + Sof(0xC0, 640, 480)), true, PictureFormat::Jpeg, 640,
                   480, ""},
        HeaderCase{"JpegProgressive", Jpeg(Sof(0xC2, 60000, 60000)), true, PictureFormat::Jpeg, 60000, 60000,
                   ""},
        HeaderCase{"JpegFillBytes", Jpeg(std::string("\xFF\xFF", 2) + Sof(0xC0, 3, 4)), true,
                   PictureFormat::Jpeg, 3, 4, ""},
        HeaderCase{"JpegHuffmanTableIsNoFrame",
                   Jpeg(std::string("\xFF\xC4\x00\x04\x00\x00", 6) + Sof(0xC1, 12, 13)), true,
                   PictureFormat::Jpeg, 12, 13, ""},
        HeaderCase{"JpegScanBeforeFrame", Jpeg(std::string("\xFF\xDA\x00\x02", 4)), false, PictureFormat::Jpeg, 0,
                   0, "no frame header"},
        HeaderCase{"JpegZeroHigh", Jpeg(Sof(0xC0, 10, 0)), false, PictureFormat::Jpeg, 0, 0, "invalid size"},
        HeaderCase{"JpegSegmentPastTheEnd", Jpeg(std::string("\xFF\xE1\x7F\xFF", 4)), false, PictureFormat::Jpeg,
                   0, 0, "truncated"},
        HeaderCase{"JpegLengthBelowTwo", Jpeg(std::string("\xFF\xE1\x00\x01", 4)), false, PictureFormat::Jpeg, 0,
                   0, "invalid length"},
        HeaderCase{"JpegGarbageAfterStart", Jpeg(std::string("\xFF\xE0\x00\x02\x12", 5)), false,
                   PictureFormat::Jpeg, 0, 0, "marker"},
        HeaderCase{"Gif", std::string("GIF89a\x10\x00\x10\x00", 10), false, PictureFormat::Png, 0, 0,
                   "neither PNG nor JPEG"},
        HeaderCase{"Empty", std::string(), false, PictureFormat::Png, 0, 0, "empty"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(PictureDecoderTest, DecodesPngAndJpegAtTheirSize) {
    std::string error;
    TexturePtr png = PictureDecoder::Decode(Encode(8, 6, 255, 0, 0, 128), PictureLimits{}, false, error);
    ASSERT_NE(png, nullptr) << error;
    EXPECT_EQ(png->width(), 8);
    EXPECT_EQ(png->height(), 6);
    EXPECT_NEAR(png->GetPixel(3, 3).a, 128.0f / 255, 0.01f);
    // Red stays at 1.0 although the alpha is about 0.5: the colour comes back straight, where one
    // multiplied by its alpha would read about 0.5.
    EXPECT_NEAR(png->GetPixel(3, 3).r, 1.0f, 0.01f);

    TexturePtr jpeg = PictureDecoder::Decode(Encode(16, 8, 0, 0, 255, 255, true), PictureLimits{}, false, error);
    ASSERT_NE(jpeg, nullptr) << error;
    EXPECT_EQ(jpeg->width(), 16);
    EXPECT_EQ(jpeg->height(), 8);
    EXPECT_GT(jpeg->GetPixel(8, 4).b, 0.8f);
}

TEST(PictureDecoderTest, OpaqueDropsTheAlpha) {
    std::string error;
    TexturePtr icon = PictureDecoder::Decode(Encode(4, 4, 0, 255, 0, 10), PictureLimits{}, true, error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_FLOAT_EQ(icon->GetPixel(1, 1).a, 1.0f);
    EXPECT_NEAR(icon->GetPixel(1, 1).g, 1.0f, 0.01f);
}

TEST(PictureDecoderTest, RefusesWhatPassesTheLimitsBeforeDecoding) {
    std::string error;
    // A picture that declares 60000 x 60000 is refused by its header: its pixels are never allocated.
    EXPECT_EQ(PictureDecoder::Decode(PngDeclaring(60000, 60000), PictureLimits{}, false, error), nullptr);
    // The edited picture would also fail to decode, so a null result proves little; the declared
    // size in the message shows which check refused it.
    EXPECT_NE(error.find("60000x60000"), std::string::npos) << error;

    const std::string picture = Encode(64, 64, 9, 9, 9);
    PictureLimits small;
    small.maxBytes = picture.size() - 1;
    EXPECT_EQ(PictureDecoder::Decode(picture, small, false, error), nullptr);
    EXPECT_NE(error.find("bytes"), std::string::npos) << error;

    PictureLimits narrow;
    narrow.maxSide = 63;
    EXPECT_EQ(PictureDecoder::Decode(picture, narrow, false, error), nullptr);
    EXPECT_NE(error.find("a side"), std::string::npos) << error;
    // The limit is inclusive: a side of 64 passes at 64 and is refused at 63.
    narrow.maxSide = 64;
    EXPECT_NE(PictureDecoder::Decode(picture, narrow, false, error), nullptr) << error;
}

TEST(PictureDecoderTest, BrokenDataIsRefused) {
    const std::string picture = Encode(32, 32, 40, 50, 60);
    std::string error;
    // Chunks whole but the image data damaged: the decoder refuses it.
    std::string damaged = picture;
    const size_t data = damaged.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // `data` points at the chunk's type, so + 4 skips its four letters and ten bytes after them
    // are overwritten. Lengths and types stay whole, which lets the picture pass the chunk checks
    // and reach the decoder.
    for (size_t i = data + 4; i < data + 14 && i < damaged.size(); ++i)
        damaged[i] = char(0xA5);
    EXPECT_EQ(PictureDecoder::Decode(damaged, PictureLimits{}, false, error), nullptr);
    EXPECT_NE(error.find("does not decode"), std::string::npos) << error;
    // A header that lies about the size: the edited chunk no longer decodes, or decodes to another size.
    EXPECT_EQ(PictureDecoder::Decode(PngDeclaring(5, 4), PictureLimits{}, false, error), nullptr);
    // A PNG cut inside a chunk, or ending without its last chunk, is refused before the decoder reads it
    // (which could otherwise go on reading past its end).
    const std::string chunks = picture.substr(0, 33) + picturebytes::Big32(7) + "gAMA" + "\x01\x02";
    // The first 33 bytes are the signature (8) and the whole IHDR chunk (4 length, 4 type, 13
    // data, 4 CRC). The gAMA chunk after them promises 7 bytes and brings 2.
    EXPECT_EQ(PictureDecoder::Decode(chunks, PictureLimits{}, false, error), nullptr);
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    // An IEND chunk is 12 bytes (length, type, no data, CRC), so this removes exactly that chunk.
    EXPECT_EQ(PictureDecoder::Decode(picture.substr(0, picture.size() - 12), PictureLimits{}, false, error), nullptr);
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    // Every chunk is complete here and the last one is present; only an IDAT is missing, so
    // neither truncation check can answer first.
    std::string noData = picture.substr(0, 33) + picturebytes::Big32(0) + "IEND" + picturebytes::Big32(0);
    EXPECT_EQ(PictureDecoder::Decode(noData, PictureLimits{}, false, error), nullptr);
    EXPECT_NE(error.find("no image data"), std::string::npos) << error;
    // A chunk type is four ASCII letters, and the byte 1 is none. The length 1 matches the single
    // data byte, so the chunk is not truncated.
    std::string badType = picture.substr(0, 33) + picturebytes::Big32(1) + "g\x01MA" + "x" + picturebytes::Big32(0);
    EXPECT_EQ(PictureDecoder::Decode(badType, PictureLimits{}, false, error), nullptr);
    EXPECT_NE(error.find("broken chunk"), std::string::npos) << error;
    // A PNG signature in front of a JPEG body decodes as nothing else.
    std::string mixed = PngHeaderOnly(9, 6) + Encode(9, 6, 1, 1, 1, 255, true);
    // The JPEG starts right after IHDR, where its first bytes are read as the length and type of
    // the next chunk.
    EXPECT_EQ(PictureDecoder::Decode(mixed, PictureLimits{}, false, error), nullptr);
}

}  // namespace
