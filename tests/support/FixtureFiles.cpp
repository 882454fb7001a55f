/*
 * Builds small GIF and SWF files as byte strings, and opaque test pictures, for tests to write
 * into title folders. MakeGif first maps every pixel of every frame to one shared palette of at
 * most four colours. It then writes the header, the colour table, a looping extension for
 * animations and, for each frame, a graphic control block, an image descriptor and LZW data from
 * LzwPixels. MakeSwf packs the stage rectangle bit by bit, then writes the frame rate, the frame
 * count, one ShowFrame tag per frame and End. With compressed set, it zlib-compresses everything
 * after the 8-byte header.
 */
#include "support/FixtureFiles.h"

#include <QByteArray>
#include <stdexcept>
#include <zlib.h>

namespace {

// Little-endian, low byte first, as both GIF and SWF store 16-bit numbers: 300 gives 0x2C, 0x01.
void Put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// LZW with a clear code before every pixel keeps the code width fixed at 3 bits, which any
// decoder accepts; tiny test pictures need no real compression.
std::string LzwPixels(const std::vector<int>& pixels) {
    // With a minimum code size of 2, the four colours are codes 0 to 3, clear is 4 and end is 5,
    // so every code fits in 3 bits.
    const int clear = 4, end = 5;
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    // GIF packs codes starting from the lowest bit. Each code is added above the bits still
    // waiting, and whole bytes are sent out as soon as 8 or more are held. After clear (4) and
    // pixel 1, acc is 4 | 1 << 3 = 12 in 6 bits, and nothing is written yet.
    auto emit = [&](int code) {
        acc |= static_cast<unsigned>(code) << bits;
        bits += 3;
        while (bits >= 8) {
            out.push_back(static_cast<char>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (int p : pixels) {
        emit(clear);
        emit(p);
    }
    emit(end);
    // The last partial byte holds the remaining code bits, with zeros above them.
    if (bits > 0) out.push_back(static_cast<char>(acc & 0xFF));
    std::string blocks;
    // Image data goes out in sub-blocks of at most 255 bytes, each preceded by its length. The
    // zero-length block at the end closes the image.
    for (size_t i = 0; i < out.size(); i += 255) {
        const std::string chunk = out.substr(i, 255);
        blocks.push_back(static_cast<char>(chunk.size()));
        blocks += chunk;
    }
    blocks.push_back('\0');
    return blocks;
}

} // namespace

std::string MakeGif(const std::vector<QImage>& frames, int delayMs, bool firstColourTransparent) {
    if (frames.empty()) throw std::invalid_argument("no frames");
    std::vector<QRgb> palette;
    // Finds a colour by linear search and appends it when it is new. A fifth distinct colour
    // throws, because the table below holds four entries.
    auto index = [&](QRgb c) {
        for (size_t i = 0; i < palette.size(); ++i) {
            if (palette[i] == c) return static_cast<int>(i);
        }
        if (palette.size() == 4) throw std::invalid_argument("more than 4 colours");
        palette.push_back(c);
        return static_cast<int>(palette.size() - 1);
    };
    std::vector<std::vector<int>> indexed;
    for (const QImage& f : frames) {
        std::vector<int> px;
        for (int y = 0; y < f.height(); ++y) {
            for (int x = 0; x < f.width(); ++x)
                px.push_back(index(f.pixel(x, y) | 0xFF000000u));
        }
        indexed.push_back(px);
    }
    // The header declares four entries, so a picture with fewer colours is padded with black to
    // keep the table at that size.
    while (palette.size() < 4)
        palette.push_back(0xFF000000u);
    // The first frame's size is used for the screen and for every frame's descriptor.
    const int w = frames[0].width(), h = frames[0].height();
    std::string g = "GIF89a";
    Put16(g, w);
    Put16(g, h);
    g.push_back(static_cast<char>(0xF1)); // global table of 4 colours
    g.push_back('\0');
    g.push_back('\0');
    for (QRgb c : palette) {
        g.push_back(static_cast<char>(qRed(c)));
        g.push_back(static_cast<char>(qGreen(c)));
        g.push_back(static_cast<char>(qBlue(c)));
    }
    if (frames.size() > 1) {
        // The well-known NETSCAPE2.0 extension with a loop count of 0, which makes the animation
        // repeat forever. A single frame gets none.
        g += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    for (const auto& px : indexed) {
        g += std::string("\x21\xF9\x04", 3);
        // Disposal method 1 (leave the frame in place), plus the transparency flag when it is set.
        g.push_back(static_cast<char>(firstColourTransparent ? 0x05 : 0x04));
        // GIF counts delay in hundredths of a second, so the milliseconds are truncated: 105 ms
        // becomes 10.
        Put16(g, delayMs / 10);
        g.push_back('\0'); // transparent index 0
        g.push_back('\0');
        // Image descriptor: the frame starts at 0,0 with the full size, no local table and no
        // interlace.
        g.push_back(',');
        Put16(g, 0);
        Put16(g, 0);
        Put16(g, w);
        Put16(g, h);
        g.push_back('\0');
        g.push_back('\x02'); // LZW minimum code size
        g += LzwPixels(px);
    }
    g.push_back(';');
    return g;
}

// Width and height are multiplied by 20 to give twips. At 16 bits a field, 1638 pixels is the most
// that stays under 32768.
std::string MakeSwf(int width, int height, double frameRate, int frameCount, bool compressed) {
    // RECT with 16-bit fields: 5 + 4 * 16 bits.
    std::string body;
    unsigned long long bits = 0;
    int nbits = 0;
    std::string rect;
    auto push = [&](unsigned v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            bits = (bits << 1) | ((v >> i) & 1);
            if (++nbits == 8) {
                rect.push_back(static_cast<char>(bits & 0xFF));
                bits = 0;
                nbits = 0;
            }
        }
    };
    push(16, 5);
    push(0, 16);
    push(static_cast<unsigned>(width * 20), 16);
    push(0, 16);
    push(static_cast<unsigned>(height * 20), 16);
    if (nbits) rect.push_back(static_cast<char>((bits << (8 - nbits)) & 0xFF));
    body += rect;
    // The frame rate is 8.8 fixed point, stored fraction first: 24 fps is 6144, written as 0x00,
    // 0x18.
    const int rate = static_cast<int>(frameRate * 256);
    Put16(body, rate);
    Put16(body, frameCount);
    for (int i = 0; i < frameCount; ++i)
        Put16(body, 1 << 6); // ShowFrame
    Put16(body, 0);          // End
    // The length counts the uncompressed file, the 8-byte header plus the body, even for CWS.
    // Version 10 and the length follow the signature.
    const unsigned total = static_cast<unsigned>(8 + body.size());
    std::string head = compressed ? "CWS" : "FWS";
    head.push_back('\x0A');
    for (int i = 0; i < 4; ++i)
        head.push_back(static_cast<char>((total >> (8 * i)) & 0xFF));
    if (!compressed) return head + body;
    // compressBound gives the largest possible output size. compress then sets size to the real
    // length, which resize keeps.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string z(size, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
             static_cast<uLong>(body.size()));
    z.resize(size);
    return head + z;
}

QImage Solid(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Odd sizes round down, so a 5×3 picture gets a 2×1 corner.
QImage Quadrants(int w, int h, QColor main, QColor corner) {
    QImage img = Solid(w, h, main);
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w / 2; ++x)
            img.setPixelColor(x, y, corner);
    }
    return img;
}

// Red repeats only every 251 columns and green every 241 rows, so a picture cut out at the wrong
// place does not match by chance.
QImage Pattern(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 13) % 256));
    }
    return img;
}
