#include "platform/qt/QtSurfacePaint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/raster/Surface.h"

namespace {

std::uint32_t Rgb32Of(const std::uint8_t* bgr) {
    return 0xFF000000u | (std::uint32_t{bgr[2]} << 16) | (std::uint32_t{bgr[1]} << 8) | bgr[0];
}

// One row of 24-bit blue-green-red pixels as Qt's 0xFFRRGGBB.
void ConvertRowPlain(const std::uint8_t* from, std::uint32_t* to, int count) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // A pixel and the next one's blue, read as one word, are 0x..RRGGBB already. The last
        // pixel is read bytewise: its row may end the surface.
        for (; x < count - 1; ++x, from += 3) {
            std::uint32_t word;
            std::memcpy(&word, from, sizeof word);
            to[x] = word | 0xFF000000u;
        }
    }
    for (; x < count; ++x, from += 3) to[x] = Rgb32Of(from);
}

#if defined(__x86_64__) || defined(__i386__)
// The same with one byte shuffle per four pixels, where the processor has it. Each step reads 16
// bytes for the 12 it converts, so it stops while 16 remain in the row.
__attribute__((target("ssse3"))) void ConvertRowSsse3(const std::uint8_t* from, std::uint32_t* to, int count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 6 <= count; x += 4, from += 12) {
        const __m128i bgr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(_mm_shuffle_epi8(bgr, spread), opaque));
    }
    ConvertRowPlain(from, to + x, count - x);
}
#endif

void ConvertRow(const std::uint8_t* from, std::uint32_t* to, int count) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        ConvertRowSsse3(from, to, count);
        return;
    }
#endif
    ConvertRowPlain(from, to, count);
}

}  // namespace

// Converts area (device pixels of the surface) straight into the 32-bit image that the painter
// paints on, when it paints on one one to one (a window's backing store): one pass over the
// pixels, with nothing in between. Only where the painter may paint: the paint event's region and
// the system clip, which leaves out the opaque children that paint themselves. False, having
// written nothing, when the painter's device is anything else.
bool ConvertIntoBackingImage(QPainter& painter, const TSurface& surface, const QRegion& area) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping()) return false;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The painter counts the widget's logical pixels; one to one means it scales them by exactly
    // the ratio that the surface's device pixels have, and moves them by whole pixels.
    const QTransform toDevice = painter.deviceTransform();
    const double ratio = painter.device()->devicePixelRatio();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio) return false;
    const double dx = toDevice.dx();
    const double dy = toDevice.dy();
    if (dx != static_cast<int>(dx) || dy != static_cast<int>(dy)) return false;
    const QPoint offset(static_cast<int>(dx), static_cast<int>(dy));
    QRegion target = area.translated(offset) & QRect(QPoint(0, 0), image->size());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) target &= system;
    auto* const bits = const_cast<uchar*>(image->constBits());  // the pixels the painter paints
    const auto stride = static_cast<std::size_t>(image->bytesPerLine());
    for (const QRect& r : target) {
        const QPoint from = r.topLeft() - offset;
        for (int row = 0; row < r.height(); ++row) {
            ConvertRow(surface.Row(from.y() + row) + static_cast<std::size_t>(from.x()) * 3,
                       reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(r.top() + row) * stride) +
                           r.left(),
                       r.width());
        }
    }
    return true;
}

// Shows area (device pixels) of the surface one to one on the device's pixels. Qt blends a
// 24-bit image into its 32-bit backing store pixel by pixel through its generic path (on worker
// threads for large areas), at several times the cost of the conversion itself; so the rows are
// converted here, a band at a time to keep the temporary small, and Qt copies 32-bit rows. Each
// band carries the ratio, so that Qt neither enlarges it nor smooths it.
void DrawSurface(QPainter& painter, const TSurface& surface, const QRect& area, double ratio) {
    if (area.isEmpty()) return;
    constexpr int kBandRows = 32;
    QImage band(area.width(), std::min(area.height(), kBandRows), QImage::Format_RGB32);
    if (ratio != 1.0) band.setDevicePixelRatio(ratio);
    for (int top = area.top(); top <= area.bottom(); top += band.height()) {
        const int rows = std::min(band.height(), area.bottom() + 1 - top);
        for (int row = 0; row < rows; ++row) {
            ConvertRow(surface.Row(top + row) + static_cast<std::size_t>(area.left()) * 3,
                       reinterpret_cast<std::uint32_t*>(band.scanLine(row)), area.width());
        }
        if (ratio == 1.0) {
            painter.drawImage(QPoint(area.left(), top), band, QRect(0, 0, area.width(), rows));
        } else {
            painter.drawImage(QPointF(area.left() / ratio, top / ratio), band, QRectF(0, 0, area.width(), rows));
        }
    }
}


void ConvertSurface(const TSurface& surface, QImage& image) {
    if (image.width() != surface.Width() || image.height() != surface.Height() ||
        image.format() != QImage::Format_RGB32) {
        image = QImage(surface.Width(), surface.Height(), QImage::Format_RGB32);
    }
    for (int row = 0; row < surface.Height(); ++row) {
        ConvertRow(surface.Row(row), reinterpret_cast<std::uint32_t*>(image.scanLine(row)), surface.Width());
    }
}
