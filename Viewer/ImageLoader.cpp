#include "Viewer/ImageLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include "Viewer/Units.h"

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ImageLoader", text); }

LoadedImage refuse(const QString& path, const QString& why) {
    LoadedImage refused;
    refused.error = tr("Cannot open %1: %2").arg(QFileInfo(path).fileName(), why);
    return refused;
}

}  // namespace

LoadedImage loadImage(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return refuse(path, tr("there is no such file."));
    if (!file.isFile()) return refuse(path, tr("it is not a file."));
    if (!file.isReadable()) return refuse(path, tr("it cannot be read (permissions)."));

    // The decoder's own limit backs up the check below for formats whose header understates
    // what decoding takes.
    QImageReader::setAllocationLimit(static_cast<int>(kMaxImageBytes >> 20));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) return refuse(path, tr("it is not an image in a format this viewer reads."));
    const QSize size = reader.size();
    if (size.isValid()) {
        const qint64 bytes = qint64{size.width()} * size.height() * 4;
        if (size.isEmpty()) return refuse(path, tr("the image has no pixels."));
        if (bytes > kMaxImageBytes)
            return refuse(path, tr("the image is too large (%1 x %2 pixels).").arg(size.width()).arg(size.height()));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return refuse(path, tr("the image is truncated or corrupt (%1).").arg(reader.errorString()));

    LoadedImage loaded;
    // Qt gives an image whose file stores no resolution the default one of a fresh image; a file
    // that stores exactly that default cannot be told apart, and shows the same sizes anyway.
    const QImage fresh(1, 1, QImage::Format_RGB32);
    const int across = image.dotsPerMeterX();
    const int down = image.dotsPerMeterY();
    loaded.resolutionStored = across > 0 && down > 0 &&
                              (across != fresh.dotsPerMeterX() || down != fresh.dotsPerMeterY());
    loaded.dotsPerInchX = loaded.resolutionStored ? across * 0.0254 : kDefaultDotsPerInch;
    loaded.dotsPerInchY = loaded.resolutionStored ? down * 0.0254 : kDefaultDotsPerInch;
    loaded.image = std::move(image);
    return loaded;
}
