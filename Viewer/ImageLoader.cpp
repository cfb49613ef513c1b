#include "Viewer/ImageLoader.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QStringList>

#include <optional>

#include "Viewer/Units.h"

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ImageLoader", text); }

LoadedImage refuse(const QString& path, const QString& why) {
    LoadedImage refused;
    refused.error = tr("Cannot open %1: %2").arg(QFileInfo(path).fileName(), why);
    return refused;
}

// Qt's decoders say what they had to skip or make up (a chunk whose checksum fails, data that
// ends early, which libjpeg fills with grey) only as log messages, and may still hand back
// pixels and no error. While one DecoderComplaints lives, those messages are collected instead
// of printed, and let through whatever logging rules the user's environment sets.
class DecoderComplaints {
public:
    DecoderComplaints() {
        current_ = this;
        previousFilter_ = QLoggingCategory::installFilter(&filter);
        // A filter runs on every category as it is installed, when it did not yet know the one
        // before it; once more, knowing it, so that other categories keep their rules.
        QLoggingCategory::installFilter(&filter);
        previousHandler_ = qInstallMessageHandler(&handler);
    }
    ~DecoderComplaints() {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::installFilter(previousFilter_);
        current_ = nullptr;
    }
    DecoderComplaints(const DecoderComplaints&) = delete;
    DecoderComplaints& operator=(const DecoderComplaints&) = delete;

    // The first that tells of damage, or nothing.
    std::optional<QString> damage() const {
        for (const QString& message : messages_)
            if (!isRemark(message)) return message.trimmed();
        return std::nullopt;
    }

private:
    // libpng and libjpeg also remark on what the pixels do not depend on, in files that are whole:
    // an ICC profile they do not trust, a JFIF version or a thumbnail they do not know.
    static bool isRemark(const QString& message) {
        if (message.contains(QLatin1String("CRC"), Qt::CaseInsensitive)) return false;
        for (const char* about : {"profile", "JFIF", "thumbnail"})
            if (message.contains(QLatin1String(about), Qt::CaseInsensitive)) return true;
        return false;
    }
    static bool fromDecoder(const char* category) {
        return category != nullptr && QByteArrayView(category).startsWith("qt.gui.imageio");
    }
    static void filter(QLoggingCategory* category) {
        if (current_ != nullptr && current_->previousFilter_ != nullptr) current_->previousFilter_(category);
        // libpng's warnings come as info messages, which are off unless asked for.
        if (fromDecoder(category->categoryName())) {
            category->setEnabled(QtWarningMsg, true);
            category->setEnabled(QtInfoMsg, true);
        }
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (current_ != nullptr && type != QtDebugMsg && fromDecoder(context.category)) {
            current_->messages_.append(message);
            return;
        }
        if (current_ != nullptr && current_->previousHandler_ != nullptr) current_->previousHandler_(type, context, message);
    }

    static inline DecoderComplaints* current_ = nullptr;
    QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
    QtMessageHandler previousHandler_ = nullptr;
    QStringList messages_;
};

// libpng allocates each chunk that it keeps, ancillary or unknown, at the length its header
// states, while it reads the header and before the viewer knows the image's size: a few bytes that
// claim a chunk of gigabytes take gigabytes. No chunk of a whole file runs past its end. The
// length of the first chunk that does, or nothing.
std::optional<quint32> pngChunkPastTheEnd(QIODevice& device) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (device.isSequential() || device.peek(signature.size()) != signature) return std::nullopt;
    const qint64 start = device.pos();
    const qint64 end = device.size();
    std::optional<quint32> past;
    for (qint64 at = start + signature.size(); !past && at + 8 <= end;) {
        char header[8];
        if (!device.seek(at) || device.read(header, 8) != 8) break;
        const quint32 length = qFromBigEndian<quint32>(header);
        // Length, type, data and checksum.
        if (qint64{length} + 12 > end - at) past = length;
        if (QByteArrayView(header + 4, 4) == "IEND") break;
        at += qint64{length} + 12;
    }
    device.seek(start);
    return past;
}

}  // namespace

LoadedImage loadImage(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return refuse(path, tr("there is no such file."));
    if (!file.isFile()) return refuse(path, tr("it is not a file."));
    if (!file.isReadable()) return refuse(path, tr("it cannot be read (permissions)."));
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) return refuse(path, tr("it cannot be read (permissions)."));
    return loadImage(device, path);
}

LoadedImage loadImage(QIODevice& device, const QString& path) {
    // The decoder's own limit backs up the check below for formats whose header understates
    // what decoding takes.
    QImageReader::setAllocationLimit(static_cast<int>(kMaxImageBytes >> 20));
    if (const std::optional<quint32> length = pngChunkPastTheEnd(device))
        return refuse(path, tr("the image is truncated or corrupt (a chunk of %1 bytes runs past the end of the file).")
                                .arg(*length));
    const DecoderComplaints complaints;
    QImageReader reader(&device);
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
    // Pixels the decoder had to guess would be measured as if they were the image's.
    if (const std::optional<QString> damage = complaints.damage())
        return refuse(path, tr("the image is truncated or corrupt (%1).").arg(*damage));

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
