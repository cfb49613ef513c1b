// Writes fuzz_image_file's seeds into the folder given: small PNG, JPEG, BMP and GIF files that open
// (with and without a stored resolution, in the pixel formats the decoders treat apart) and damaged
// copies of them that the viewer refuses (cut short, a flipped byte, a checksum that fails, a
// header that claims far more pixels than follow). Qt writes the PNG, JPEG and BMP files; GIF,
// which Qt only reads, is written here.
//
//   fuzz_image_seeds FOLDER
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <zlib.h>

namespace {

QString folder;

void save(const QString& name, const QByteArray& bytes) {
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// A picture with edges and a gradient, so that every decoder has real work in a few bytes.
QImage picture(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x ^ y) & 1 ? 255 : 0, 128 + x * 127 / width));
    return image.convertToFormat(format);
}

QByteArray encoded(const QImage& image, const char* format, const std::function<void(QImageWriter&)>& tune = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (tune) tune(writer);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot encode %s: %s\n", format, qPrintable(writer.errorString()));
        std::exit(1);
    }
    return bytes;
}

void putBigEndian(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The PNG with its header's width and height replaced, checksum mended so that only the size is
// wrong.
QByteArray pngClaiming(QByteArray png, quint32 width, quint32 height) {
    const qsizetype header = png.indexOf("IHDR");
    putBigEndian(png, header + 4, width);
    putBigEndian(png, header + 8, height);
    const auto* chunk = reinterpret_cast<const Bytef*>(png.constData() + header);
    putBigEndian(png, header + 17, static_cast<quint32>(crc32(0, chunk, 17)));
    return png;
}

QByteArray flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    return bytes;
}

// A GIF of `colours` colours (a power of two up to 256) whose pixels are written as literal codes,
// the table cleared before it would widen them: simple, and still what a decoder reads.
QByteArray gif(int width, int height, int colours, bool interlaced = false) {
    int depth = 1;
    while ((1 << depth) < colours) ++depth;
    const int minimumCodeSize = depth < 2 ? 2 : depth;
    QByteArray out("GIF89a");
    const auto le16 = [&out](int value) {
        out.append(static_cast<char>(value & 0xff));
        out.append(static_cast<char>(value >> 8));
    };
    le16(width);
    le16(height);
    out.append(static_cast<char>(0x80 | ((depth - 1) << 4) | (depth - 1)));
    out.append('\0');
    out.append('\0');
    for (int i = 0; i < (1 << depth); ++i) {
        out.append(static_cast<char>(i * 255 / ((1 << depth) - 1)));
        out.append(static_cast<char>(255 - i * 255 / ((1 << depth) - 1)));
        out.append(static_cast<char>((i * 97) & 0xff));
    }
    out.append("\x21\xf9\x04\x01\x00\x00\x00\x00", 8);  // transparent colour 0
    out.append('\x2c');
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    out.append(interlaced ? '\x40' : '\0');
    out.append(static_cast<char>(minimumCodeSize));

    const int clear = 1 << minimumCodeSize;
    const int codeSize = minimumCodeSize + 1;
    QByteArray codes;
    quint32 pending = 0;
    int bits = 0;
    const auto put = [&](int code) {
        pending |= static_cast<quint32>(code) << bits;
        bits += codeSize;
        while (bits >= 8) {
            codes.append(static_cast<char>(pending & 0xff));
            pending >>= 8;
            bits -= 8;
        }
    };
    int sinceClear = 0;
    put(clear);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sinceClear == clear - 2) {
                put(clear);
                sinceClear = 0;
            }
            put((x + 3 * y) % colours);
            ++sinceClear;
        }
    }
    put(clear + 1);
    if (bits > 0) codes.append(static_cast<char>(pending & 0xff));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out.append(static_cast<char>(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append('\x3b');
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_image_seeds FOLDER\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    // PNG: true colour with and without alpha, grey, 16 bits a channel, a palette, one bit, and
    // a stored resolution of 300 DPI.
    QImage dpi300 = picture(12, 8, QImage::Format_RGB32);
    dpi300.setDotsPerMeterX(11811);
    dpi300.setDotsPerMeterY(11811);
    const QByteArray png = encoded(dpi300, "png");
    save("png-rgb-300dpi.png", png);
    save("png-argb.png", encoded(picture(9, 7, QImage::Format_ARGB32), "png"));
    save("png-grey.png", encoded(picture(8, 8, QImage::Format_Grayscale8), "png"));
    const QByteArray png16 = encoded(picture(6, 5, QImage::Format_RGBA64), "png");
    save("png-rgba64.png", png16);
    save("png-grey16.png", encoded(picture(7, 3, QImage::Format_Grayscale16), "png"));
    save("png-palette.png", encoded(picture(10, 6, QImage::Format_Indexed8), "png"));
    save("png-mono.png", encoded(picture(17, 5, QImage::Format_Mono), "png"));
    save("png-cut.png", png.left(png.size() * 2 / 3));
    save("png-bad-crc.png", flipped(png, png.indexOf("IDAT") + 6));
    // 16384 x 16384 at 16 bits a channel is twice the limit, though the header's size is within it.
    // (At 8 bits it is the limit itself: allowed, and a second of ASan's bookkeeping per run.)
    save("png16-claims-16384.png", pngClaiming(png16, 16384, 16384));
    save("png-claims-100000.png", pngClaiming(png, 100000, 100000));

    // JPEG: colour at 300 DPI, grey, progressive, and the usual damage.
    const QByteArray jpeg = encoded(dpi300, "jpeg", [](QImageWriter& w) { w.setQuality(90); });
    save("jpeg-300dpi.jpg", jpeg);
    save("jpeg-grey.jpg", encoded(picture(8, 8, QImage::Format_Grayscale8), "jpeg"));
    save("jpeg-progressive.jpg", encoded(picture(16, 9, QImage::Format_RGB32), "jpeg", [](QImageWriter& w) {
             w.setProgressiveScanWrite(true);
         }));
    save("jpeg-cut.jpg", jpeg.left(jpeg.size() * 3 / 4));
    save("jpeg-flipped.jpg", flipped(jpeg, jpeg.size() / 2));

    // BMP: 24 and 32 bits, a palette, and damage.
    const QByteArray bmp = encoded(picture(7, 5, QImage::Format_RGB32), "bmp");
    save("bmp-24.bmp", bmp);
    save("bmp-palette.bmp", encoded(picture(9, 4, QImage::Format_Indexed8), "bmp"));
    save("bmp-mono.bmp", encoded(picture(13, 3, QImage::Format_Mono), "bmp"));
    save("bmp-cut.bmp", bmp.left(bmp.size() / 2));
    QByteArray bmpHuge = bmp;
    bmpHuge[21] = '\x7f';  // width 0x7f0000xx
    save("bmp-claims-huge.bmp", bmpHuge);

    // GIF: a palette of four and of 256 colours, interlaced, and damage.
    const QByteArray gif4 = gif(8, 6, 4);
    save("gif-4.gif", gif4);
    save("gif-256.gif", gif(20, 4, 256));
    save("gif-interlaced.gif", gif(5, 9, 16, true));
    save("gif-cut.gif", gif4.left(gif4.size() - 12));
    QByteArray gifHuge = gif4;
    gifHuge[7] = '\x7f';  // width 0x7fxx
    save("gif-claims-huge.gif", gifHuge);

    // Two other formats the viewer reads without a plug-in, from their text.
    save("ppm.ppm", QByteArrayLiteral("P3\n2 2\n255\n255 0 0 0 255 0\n0 0 255 255 255 255\n"));
    save("xpm.xpm", QByteArrayLiteral("/* XPM */\nstatic char *x[] = {\n\"3 2 2 1\",\n\"a c #ff0000\",\n"
                                      "\"b c None\",\n\"aba\",\n\"bab\"};\n"));
    return 0;
}
